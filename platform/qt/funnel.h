// The one funnel every event handler runs through.
#pragma once

#include "platform/classes.h"

#include <QApplication>

namespace funnel {

// Runs a handler. An exception leaving it is held until the outermost Qt event being delivered is done,
// then shown once; no exception ever unwinds through Qt.
void Run(TObject* sender, const TNotifyEvent& handler);

// Holds the exception being handled (call inside a catch block) as Run does.
void Hold(TObject* sender);

// Called by the application when the outermost event it delivered is done.
void ShowPending();

} // namespace funnel

// Every event passes here: the funnel's held exception is shown once the outermost event being delivered
// is done. Qt delivers events inside others (a paint inside a release, a first showing inside a show); a
// box opened there would run its modal loop before Qt has finished the outer event's own work.
class TFunnelApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int FDepth = 0;
};
