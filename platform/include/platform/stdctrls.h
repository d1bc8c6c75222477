// Buttons, edit boxes, combo boxes, radio buttons and labels.
#pragma once

#include "platform/controls.h"

struct TComboBoxNative;
struct TLabelNative;
struct TRadioButtonNative;

#include <string>
#include <vector>

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    std::string FCaption;
};

// A single-line edit box; a disabled one takes neither focus nor input.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const;
    void SetText(const std::string& Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;
};

// An editable drop-down list. Typing completes to the first item that begins with the text (letter case
// ignored) and selects it; OnChange runs for every choice of an item and every change of the text,
// except a completion to the item already selected.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);

    int ItemIndex() const;
    void SetItemIndex(int Value);
    std::string Text() const;
    void SetText(const std::string& Value);
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    std::string Items(int Index) const;
    void AddItem(const std::string& Item);

    TNotifyEvent OnChange;

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    template <class>
    friend struct TWidgetsetAccess;
    void Change();

    TComboBoxNative* FNativeCombo;
    std::vector<std::string> FItems;
};

// Radio buttons of one parent form a group: choosing the unchecked one checks it, unchecks the others and
// then runs its OnClick; choosing the checked one does nothing. Only the checked one is a tab stop.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Checked() const;
    // Runs no event.
    void SetChecked(bool Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    template <class>
    friend struct TWidgetsetAccess;
    void Toggled(bool Checked);

    TRadioButtonNative* FNativeRadio;
    std::string FCaption;
    bool FSettingChecked = false;
};

// Text that sizes itself to fit, keeping its top-left corner; no background of its own.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

protected:
    void FontChanged() override;
    void SettleSize() const override;

private:
    void AutoSize();
    void FitToText();

    TLabelNative* FNativeLabel;
    std::string FCaption;
    // The text or font changed since the label last fitted itself to them.
    bool FSizeStale = false;
};
