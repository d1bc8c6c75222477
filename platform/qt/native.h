// The back-end's side of a control: its Qt widget, and the click rule.
#pragma once

#include "funnel.h"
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

// The window a dialog or message box of the program belongs to: the active window of the program, else
// the main form's.
QWidget* DialogOwner();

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
