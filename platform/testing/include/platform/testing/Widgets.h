// The seam that tests and benchmarks reach the widgetset through: the widget that shows a control, for
// real input and for looking at what it shows. Programs never use it.
#pragma once

class QObject;
class QWidget;
class TControl;

// Null for a graphic control, which has no widget.
QWidget* WidgetFor(const TControl* control);
// The widget a control is painted on: its own, or for a graphic control its parent's client, where its
// rectangle is its bounds.
QWidget* HostFor(const TControl* control);
// What assistive tools know the control by.
QObject* AccessibleObjectFor(const TControl* control);
