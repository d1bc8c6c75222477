// What assistive tools see of the layer's controls: roles, names, states and actions through Qt's
// accessibility framework. Each control class brings its own interface with its registration; Qt's stock
// interfaces serve the rest, named through their widget properties.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;
class TControl;

namespace accessible {

using TFactory = QAccessibleInterface* (*)(QWidget* widget);

template <class TInterface>
QAccessibleInterface* Make(QWidget* widget)
{
    return new TInterface(widget);
}

// The interface Factory makes serves the widgets of every control for which Is holds.
void RegisterInterface(bool (*Is)(const TControl* control), TFactory Factory);

// Ties a widget to the control it shows, so the interfaces can ask the control; installs the factory of
// the layer's interfaces the first time.
void Attach(TControl* control, QWidget* widget);
void Detach(QWidget* widget);

// The control a widget shows, if any, and the same as a class of the layer.
TControl* ControlOf(const QObject* object);
template <class T>
T* ControlAs(const QObject* object)
{
    return dynamic_cast<T*>(ControlOf(object));
}
// Runs what a left click on the control runs: its handler, through the event funnel.
void ClickControl(const QObject* object);

// A widget that says nothing to assistive tools, such as a picture behind others; forms leave it out.
bool IsDecoration(const QWidget* widget);

// Tells assistive tools that the widget's checked state is now Checked, if it differs from Told, the
// state last told (kept in step whether or not a tool listens, so one that starts later hears nothing stale).
void ReportChecked(QWidget* widget, bool& Told, bool Checked);

// The value assistive tools read from a control (empty while none listens), and the event for a change
// of it from Before.
QString Value(QWidget* widget);
void ReportValueChange(QWidget* widget, const QString& Before);

} // namespace accessible
