// TButton: a push button with a caption.
#include "platform/stdctrls.h"

#include "native_control.h"

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, NewNative(this)) {}

void TButton::SetCaption(const std::string& Value)
{
    // SetShownText stores the caption in FCaption and passes it to the native side only when it
    // differs from the one already stored.
    SetShownText(FCaption, Value);
}

void TButton::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    // TWinControl handles TabOrder and hands every other name to TControl.
    if (Name == "Caption")
        SetCaption(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}
