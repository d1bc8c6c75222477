// Controls: bounds, visibility, the parent that holds them, fonts and the click event.
#pragma once

#include "platform/classes.h"
#include "platform/designs.h"
#include "platform/graphics.h"

#include <cstdint>
#include <functional>
#include <string>

class TWinControl;
struct TNativeControl;

// The modifier keys held with a key, or-ed together.
enum TShiftStateFlag : unsigned { ssShift = 1u, ssAlt = 2u, ssCtrl = 4u };
using TShiftState = unsigned;
// A key as its virtual key code: a letter or digit key is its character in upper case ('O', '7').
// A handler that takes the key sets Key to 0.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    // A design puts a control on the control it lies on.
    void SetParentComponent(TComponent* Parent) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { SettleSize(); return FWidth; }
    int Height() const { SettleSize(); return FHeight; }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    TNotifyEvent OnClick;

    // What assistive tools call the control and what more they say of it; designs give them as
    // AccessibleName and AccessibleDescription.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& Value);
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(const std::string& Value);

    // Applies one property of a form's design; raises for a name the control does not know.
    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

    TNativeControl* Native() const { return FNative; }

protected:
    // The back-end creates the control's native widget and hands it over here.
    TControl(TComponent* AOwner, TNativeControl* ANative);
    // Runs OnClick through the event funnel.
    void Click();

    virtual void FontChanged() {}
    // A control that works out its size only once it is needed does so here, before its size is read.
    virtual void SettleSize() const {}

private:
    friend struct TNativeControl;

    TNativeControl* FNative;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TFont FFont;
    TColor FColor = clDefault;
};

// A control without a window of its own: the control it lies on paints it, behind every windowed
// sibling, and finds it under the mouse.
class TGraphicControl : public TControl {
protected:
    using TControl::TControl;
};

// A control that can hold the keyboard focus and other controls.
class TWinControl : public TControl {
public:
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    bool Focused() const;
    void SetFocus();

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

protected:
    using TControl::TControl;

private:
    friend class TControl;

    std::vector<TControl*> FControls;  // front-most last
    int FTabOrder = -1;
};
