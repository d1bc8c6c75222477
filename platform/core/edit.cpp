// TEdit: a single-line text the user edits.
#include "platform/stdctrls.h"

#include "native_control.h"

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, NewNative(this)) {}

std::string TEdit::Text() const
{
    // The text is read from the native side on every call, so it reflects what the user has typed.
    return Native()->GetText();
}

void TEdit::SetText(const std::string& Value)
{
    // Unlike a button's caption, the text is passed on with no comparison and no copy kept.
    Native()->SetText(Value);
}

void TEdit::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Text")
        SetText(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}
