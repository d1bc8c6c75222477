// TRadioButton: one of a group of its parent's buttons.
#include "platform/stdctrls.h"

#include "native_stdctrls.h"

TRadioButton::TRadioButton(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeRadio(NativeInterface<TRadioButtonNative>(this))
{
}

void TRadioButton::SetCaption(const std::string& Value)
{
    SetShownText(FCaption, Value);
}

bool TRadioButton::Checked() const
{
    return FNativeRadio->GetChecked();
}

void TRadioButton::SetChecked(bool Value)
{
    FSettingChecked = true;
    FNativeRadio->SetChecked(Value);
    FSettingChecked = false;
}

void TRadioButton::Toggled(bool Checked)
{
    // Only the user's choice of the unchecked button runs the event.
    if (Checked && !FSettingChecked)
        Click();
}

void TRadioButton::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else if (Name == "Checked")
        SetChecked(Value.AsBoolean());
    else
        TWinControl::SetDesignProperty(Name, Value);
}
