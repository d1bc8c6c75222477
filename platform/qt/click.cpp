// Feeds the click rule what no single widget sees: each press as it comes into a window, and the
// moments the mouse is taken from the window it was pressed in.
#include "click.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

TClickRule rule;

class TMouseWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Once per press, where it comes into its window, before a widget has it. The second press of
            // a double click comes as this press and then as a double click, which is not another press.
            if (watched->isWindowType())
                rule.Pressing();
            break;
        case QEvent::WindowBlocked:
            rule.Lost();
            break;
        case QEvent::Show:
            // A popup takes every mouse event until it closes.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
                rule.Lost();
            break;
        case QEvent::Leave:
            // With a button down the window keeps the mouse; without one the release has been and gone.
            if (watched->isWindowType() && QGuiApplication::mouseButtons() == Qt::NoButton)
                rule.Lost();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

namespace click {

TClickRule& Rule()
{
    static QPointer<TMouseWatch> watch;
    if (!watch && qApp) {
        watch = new TMouseWatch(qApp);
        qApp->installEventFilter(watch);
    }
    return rule;
}

} // namespace click
