// The seam that tests and benchmarks reach the widgetset through: the widget that shows a control, for
// real input and for looking at what it shows. Programs never use it.
#pragma once

class QWidget;
class TControl;

QWidget* WidgetFor(const TControl* control);
