// TButton on QPushButton.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class TButtonWidget : public QPushButton {
public:
    explicit TButtonWidget(TControl* button)
    {
        // Qt clicks on Return only for a default button, which it draws so; here no button is drawn so,
        // and Return and Enter click the focused one, as Space does.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [button] { TWidgetsetAccess<TControl>::Click(button); });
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

struct TQtButton : TQtControl {
    explicit TQtButton(TButton* button) : TQtControl(button, new TButtonWidget(button)) {}

    void SetText(const std::string& value) override
    {
        static_cast<QPushButton*>(Widget.data())->setText(QString::fromStdString(value));
    }
};

const TRegisterClass<TButton, TQtButton> ButtonClass("TButton", {DesignEvent<&TControl::OnClick>("OnClick")});

} // namespace
