// What assistive tools see of the layer's controls: roles, names, states and actions through Qt's
// accessibility framework. Controls the layer draws itself get interfaces of their own; Qt's stock widgets
// keep Qt's, named through their widget properties.
#pragma once

#include <QString>

class QWidget;
class TControl;
class TImage;

namespace accessible {

// Ties a widget to the control it shows, so the interfaces can ask the control; installs the factory of
// the layer's interfaces the first time.
void Attach(TControl* control, QWidget* widget);
void Detach(QWidget* widget);

// A picture control whose checked state the program tells: its changes are reported after each handler.
void Watch(const TImage* image);
// Sends a state-change event for every watched picture whose checked state differs from the one last told.
void ReportStateChanges();

// The value assistive tools read from a control (empty while none listens), and the event for a change
// of it from Before.
QString Value(QWidget* widget);
void ReportValueChange(QWidget* widget, const QString& Before);

} // namespace accessible
