// The back-end's side of a control: its Qt widget, and the one funnel every event handler runs through.
#pragma once

#include "platform/controls.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

struct TNativeControl {
    TNativeControl(TControl* control, QWidget* widget) : Control(control), Widget(widget) {}
    ~TNativeControl() { delete Widget.data(); }

    // What a left click on the control runs, for callers other than the mouse.
    void Click() const { Control->Click(); }

    TControl* Control;
    // Guarded: a parent widget that goes first takes its children with it.
    QPointer<QWidget> Widget;
};

inline QWidget* WidgetOf(const TControl* control)
{
    return control && control->Native() ? control->Native()->Widget.data() : nullptr;
}

// The control's widget as the back-end class that made it.
template <class TWidget>
TWidget* WidgetAs(const TControl* control)
{
    return static_cast<TWidget*>(WidgetOf(control));
}

QColor ToQColor(TColor color, const QWidget* widget);

namespace funnel {

// Runs a handler. An exception leaving it is held until the outermost Qt event being delivered is done,
// then shown once; no exception ever unwinds through Qt.
void Run(TObject* sender, const TNotifyEvent& handler);

// Holds the exception being handled (call inside a catch block) as Run does.
void Hold(TObject* sender);

// Called by the application when the outermost event it delivered is done.
void ShowPending();

} // namespace funnel

// A left press and a left release inside the same widget make a click; the second press of a double
// click does not arm it, and other buttons are left to the parent.
template <class TBase>
class TClickable : public TBase {
public:
    using TBase::TBase;

protected:
    virtual void Clicked() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FArmed = false;
};
