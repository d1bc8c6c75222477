// TControl and TWinControl: parents and siblings, bounds, visibility, fonts, colours and design properties.
#include "platform/controls.h"

#include "funnel.h"
#include "native_control.h"

#include <algorithm>

TControl::TControl(TComponent* AOwner, TNativeControl* ANative) : TComponent(AOwner), FNative(ANative)
{
    // The native side reports its initial size into FWidth and FHeight before it is told the
    // control exists.
    FNative->InitialSize(FWidth, FHeight);
    FNative->Created();
}

TControl::~TControl()
{
    // Owned controls go before the native side that may hold theirs.
    DestroyComponents();
    // The native side hears of the destruction while the control still has its parent; only after
    // that is the control unlinked and the native object deleted.
    FNative->Destroying();
    SetParent(nullptr);
    delete FNative;
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    TWinControl* old = FParent;
    if (old) {
        auto& siblings = old->FControls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    FParent = AParent;
    // Added last, so it lies in front of its earlier siblings of its kind and takes the mouse first.
    if (FParent)
        FParent->FControls.push_back(this);
    // The native side is given the old parent; the new one is already in FParent.
    FNative->SetParent(old);
}

void TControl::SetParentComponent(TComponent* Parent)
{
    // A parent component that is not a TWinControl casts to null, so the control is left with no
    // parent.
    SetParent(dynamic_cast<TWinControl*>(Parent));
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // The native side gets the previous rectangle; the new one is already in the fields.
    const TRect old = Bounds(FLeft, FTop, FWidth, FHeight);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    FNative->SetBounds(old);
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    FNative->SetShown(Value);
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FNative->SetEnabled(Value);
}

void TControl::SetFont(const TFont& Value)
{
    if (Value == FFont)
        return;
    FFont = Value;
    FNative->SetFont(Value);
    // FontChanged runs after the native side has the new font.
    FontChanged();
}

void TControl::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    FNative->SetColor(Value);
}

void TControl::SetAccessibleName(const std::string& Value)
{
    if (Value == FAccessibleName)
        return;
    FAccessibleName = Value;
    FNative->SetAccessibleName(Value);
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    if (Value == FAccessibleDescription)
        return;
    FAccessibleDescription = Value;
    FNative->SetAccessibleDescription(Value);
}

// Text is the caller's own field, such as FCaption, and it is updated in place.
void TControl::SetShownText(std::string& Text, const std::string& Value)
{
    if (Value == Text)
        return;
    Text = Value;
    FNative->SetText(Value);
}

void TControl::Click()
{
    funnel::Run(this, OnClick);
}

namespace {

TColor ColorByName(const std::string& name)
{
    if (name == "clBtnFace")
        return clBtnFace;
    if (name == "clWindowText")
        return clWindowText;
    if (name == "clWhite")
        return clWhite;
    if (name == "clBlack")
        return clBlack;
    // Only these four names are known; any other colour name raises.
    throw Exception("Unknown colour \"" + name + "\"");
}

} // namespace

void TControl::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    // Each Font entry changes one part of a copy of the current font, so earlier Font entries are
    // kept. Under Font.Style only fsBold is read, and any other member of the set changes nothing.
    TFont font = FFont;
    if (Name == "Bounds") {
        // AsIntegers(4) raises unless there are exactly four items. For example, "Bounds = 436,
        // 702, 75, 25" gives left 436, top 702, width 75 and height 25.
        const std::vector<int> bounds = Value.AsIntegers(4);
        SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    } else if (Name == "AccessibleName") {
        SetAccessibleName(Value.Text);
    } else if (Name == "AccessibleDescription") {
        SetAccessibleDescription(Value.Text);
    } else if (Name == "Visible") {
        SetVisible(Value.AsBoolean());
    } else if (Name == "Enabled") {
        SetEnabled(Value.AsBoolean());
    } else if (Name == "Color") {
        SetColor(ColorByName(Value.Text));
    } else if (Name == "Font.Name") {
        font.Name = Value.Text;
        SetFont(font);
    } else if (Name == "Font.Height") {
        font.Height = Value.AsInteger();
        SetFont(font);
    } else if (Name == "Font.Style") {
        font.Bold = Value.Has("fsBold");
        SetFont(font);
    } else if (Name == "Font.Color") {
        font.Color = ColorByName(Value.Text);
        SetFont(font);
    } else {
        // A name that no class along the chain handles ends here and raises.
        throw Exception("Unknown property " + Name + " of " + this->Name());
    }
}

TGraphicControl::~TGraphicControl()
{
    // The holder is told when its cell goes, so it can drop the pointer it holds.
    if (FCellHolder)
        FCellHolder->CellGone(this);
}

bool TWinControl::Focused() const
{
    return Native()->Focused();
}

void TWinControl::SetFocus()
{
    Native()->SetFocus();
}

void TWinControl::HoldCell(TGraphicControl* Cell, bool Held)
{
    // Holding takes the cell from any earlier holder. Releasing clears it only when this control
    // is the holder, so a release by an earlier holder leaves the new one in place.
    if (Held)
        Cell->FCellHolder = this;
    else if (Cell->FCellHolder == this)
        Cell->FCellHolder = nullptr;
}

void TWinControl::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    // TabOrder is the only property added at this level; every other name goes on to TControl.
    if (Name == "TabOrder")
        SetTabOrder(Value.AsInteger());
    else
        TControl::SetDesignProperty(Name, Value);
}
