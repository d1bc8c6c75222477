// What the standard controls ask of their native sides beyond every control's, and the widgetset's way in
// to them.
#pragma once

#include "native_control.h"

#include "platform/stdctrls.h"

struct TComboBoxNative {
    virtual ~TComboBoxNative() = default;
    // The item the user or the program selected, -1 for none; the text is the native side's.
    virtual int GetItemIndex() const = 0;
    // -1 selects nothing and clears the text.
    virtual void SetItemIndex(int Value) = 0;
    virtual void AddItem(const std::string& Item) = 0;
    // FromStart: shown from its start, as after a pick, however narrow the box.
    virtual void SetEditText(const std::string& Value, bool FromStart) = 0;
};

template <>
struct TWidgetsetAccess<TComboBox> {
    // The user chose an item or changed the text.
    static void Change(TComboBox* Combo) { Combo->Change(); }
};

struct TRadioButtonNative {
    virtual ~TRadioButtonNative() = default;
    virtual bool GetChecked() const = 0;
    virtual void SetChecked(bool Value) = 0;
};

template <>
struct TWidgetsetAccess<TRadioButton> {
    // The button was checked or unchecked, by the user or through SetChecked.
    static void Toggled(TRadioButton* Button, bool Checked) { Button->Toggled(Checked); }
};

struct TLabelNative {
    virtual ~TLabelNative() = default;
    // The size its text needs in its font.
    virtual void TextSize(int& Width, int& Height) const = 0;
    // Its window is on screen, so that measuring will not load a font before it is needed.
    virtual bool HostShown() const = 0;
};
