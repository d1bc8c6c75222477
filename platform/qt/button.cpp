// TButton on QPushButton.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QKeyEvent>
#include <QPushButton>

class TButtonWidget : public QPushButton {
public:
    explicit TButtonWidget(TButton* button)
    {
        // Qt clicks on Return only for a default button, which it draws so; here no button is drawn so,
        // and Return and Enter click the focused one, as Space does.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [button] { button->Click(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new TButtonWidget(this))) {}

std::string TButton::Caption() const
{
    return WidgetAs<QPushButton>(this)->text().toStdString();
}

void TButton::SetCaption(const std::string& Value)
{
    WidgetAs<QPushButton>(this)->setText(QString::fromStdString(Value));
}

void TButton::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}

namespace {

const TRegisterClass<TButton> ButtonClass("TButton", {DesignEvent<&TControl::OnClick>("OnClick")});

} // namespace
