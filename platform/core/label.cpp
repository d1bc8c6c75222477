// TLabel: a graphic control's text that sizes the control to fit.
#include "platform/stdctrls.h"

#include "native_stdctrls.h"

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner, NewNative(this)), FNativeLabel(NativeInterface<TLabelNative>(this))
{
    AutoSize();
}

void TLabel::SetCaption(const std::string& Value)
{
    // No return for the same caption: setting it again fits a size set by code to the text again.
    FCaption = Value;
    Native()->SetText(Value);
    AutoSize();
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A size set by code stands until the text or the font changes.
    FSizeStale = false;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption") {
        SetCaption(Value.Text);
    } else {
        TControl::SetDesignProperty(Name, Value);
        // A designed size is only a starting point: the text decides.
        if (Name == "Bounds")
            AutoSize();
    }
}

void TLabel::FontChanged()
{
    AutoSize();
}

void TLabel::AutoSize()
{
    // Measuring the text loads its font. A label not on screen, such as one in a window never shown yet,
    // measures once it is shown or its size is read.
    if (Visible() && FNativeLabel->HostShown())
        FitToText();
    else
        FSizeStale = true;
}

void TLabel::SettleSize() const
{
    if (FSizeStale)
        const_cast<TLabel*>(this)->FitToText();
}

void TLabel::FitToText()
{
    // The top-left corner stays where it is.
    int width = 0;
    int height = 0;
    FNativeLabel->TextSize(width, height);
    SetBounds(Left(), Top(), width, height);
}
