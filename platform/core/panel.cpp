// TPanel: a flat panel with a centred caption and a click event.
#include "platform/extctrls.h"

#include "native_extctrls.h"

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativePanel(NativeInterface<TPanelNative>(this))
{
}

void TPanel::SetCaption(const std::string& Value)
{
    SetShownText(FCaption, Value);
}

void TPanel::SetTabStop(bool Value)
{
    if (Value == FTabStop)
        return;
    FTabStop = Value;
    FNativePanel->SetTabStop(Value);
}

void TPanel::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else if (Name == "TabStop")
        SetTabStop(Value.AsBoolean());
    else if (Name == "BevelOuter" && Value.Text == "bvNone")
        return;  // the only bevel there is
    else
        TWinControl::SetDesignProperty(Name, Value);
}
