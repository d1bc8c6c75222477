// TEdit on QLineEdit.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QLineEdit>

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new QLineEdit)) {}

std::string TEdit::Text() const
{
    return WidgetAs<QLineEdit>(this)->text().toStdString();
}

void TEdit::SetText(const std::string& Value)
{
    auto* edit = WidgetAs<QLineEdit>(this);
    edit->setText(QString::fromStdString(Value));
    // A long path shows its beginning, as it does when first typed.
    edit->setCursorPosition(0);
}

void TEdit::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Text")
        SetText(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}

namespace {

const TRegisterClass<TEdit> EditClass("TEdit", {});

} // namespace
