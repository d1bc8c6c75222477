// TPanel: a flat QLabel with a centred caption that takes clicks, and the focus from the keyboard.
#include "clickable.h"
#include "native_extctrls.h"
#include "widgetset.h"

#include "platform/extctrls.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

class TPanelWidget : public TClickable<QLabel> {
public:
    explicit TPanelWidget(TPanel* panel) : FPanel(panel)
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setFrameShape(QFrame::NoFrame);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void Clicked() override { TWidgetsetAccess<TControl>::Click(FPanel); }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int key = event->key();
        if (!plain || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) {
            QLabel::keyPressEvent(event);
            return;
        }
        event->accept();
        // Once per press, as a click.
        if (!event->isAutoRepeat())
            TWidgetsetAccess<TControl>::Click(FPanel);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Only the keyboard brings the focus here, so the rectangle always shows while it is.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(backgroundRole());
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

private:
    TPanel* FPanel;
};

struct TQtPanel : TQtControl, TPanelNative {
    explicit TQtPanel(TPanel* panel) : TQtControl(panel, new TPanelWidget(panel)) {}

    void SetText(const std::string& value) override
    {
        static_cast<QLabel*>(Widget.data())->setText(QString::fromStdString(value));
    }

    void SetTabStop(bool value) override
    {
        // Tab reaches it; a click runs it without taking the focus from where it is.
        Widget->setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
    }
};

// A panel that takes clicks: a push button named by its caption, unless the design names it, so that
// what is heard and what a user of speech control says is what shows.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && text.isEmpty())
            if (const auto* panel = accessible::ControlAs<TPanel>(object()))
                text = QString::fromStdString(panel->Caption());
        return text;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            accessible::ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

const TRegisterClass<TPanel, TQtPanel> PanelClass("TPanel", {DesignEvent<&TControl::OnClick>("OnClick")},
                                        &accessible::Make<TPanelAccessible>);

} // namespace
