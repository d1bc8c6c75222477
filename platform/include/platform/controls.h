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
// The widgetset's way in to what the class T keeps to itself.
template <class T>
struct TWidgetsetAccess;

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
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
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
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& Value);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(const std::string& Value);

    // Applies one property of a form's design; raises for a name the control does not know.
    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

    // The widgetset's side of the control.
    TNativeControl* Native() const { return FNative; }

protected:
    // Each class gets its native side from the widgetset, made for it before this runs.
    TControl(TComponent* AOwner, TNativeControl* ANative);
    // Runs OnClick through the event funnel.
    void Click();
    // Stores Value as the caption kept in Text and shows it, unless Text holds it already.
    void SetShownText(std::string& Text, const std::string& Value);

    virtual void FontChanged() {}
    // A control that works out its size only once it is needed does so here, before its size is read.
    virtual void SettleSize() const {}

private:
    template <class>
    friend struct TWidgetsetAccess;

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
    std::string FAccessibleName;
    std::string FAccessibleDescription;
};

// A control without a window of its own: the control it lies on paints it, behind every windowed
// sibling, and finds it under the mouse. Another windowed control of the same parent may hold it as one of
// its cells, as a grid holds its pictures.
class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;

    TWinControl* CellHolder() const { return FCellHolder; }

protected:
    using TControl::TControl;

private:
    friend class TWinControl;

    TWinControl* FCellHolder = nullptr;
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

    // Graphic controls this control holds as its cells: it hears of a click on one before the click runs,
    // keeps the keyboard's place among them, and assistive tools see them as its children.
    virtual void CellClicking(TGraphicControl* /*Cell*/) {}
    // Where the cell is among them, -1 for one it does not hold; how many lie in a row.
    virtual int CellIndex(const TGraphicControl* /*Cell*/) const { return -1; }
    virtual int CellColumns() const { return 1; }
    // The cell under the keyboard's cursor while this control has the focus.
    virtual bool CellFocused(const TGraphicControl* /*Cell*/) const { return false; }

protected:
    using TControl::TControl;

    // Makes Cell one of this control's cells, or no one's; a control holding cells lets them go before it
    // goes itself.
    void HoldCell(TGraphicControl* Cell, bool Held);
    // A cell it holds is going away.
    virtual void CellGone(TGraphicControl* /*Cell*/) {}

private:
    friend class TControl;
    friend class TGraphicControl;

    std::vector<TControl*> FControls;  // front-most last
    int FTabOrder = -1;
};
