// The one funnel every event handler runs through.
#pragma once

#include "platform/classes.h"

#include <exception>

namespace funnel {

// Runs a handler. An exception leaving it is held until the widgetset has finished delivering the event
// that ran it, which then shows it once; no exception ever unwinds through the widgetset's loop.
void Run(TObject* sender, const TNotifyEvent& handler);

// Holds the exception being handled (call inside a catch block) as Run does.
void Hold(TObject* sender);

// The exception held and the control that sent the event, if any; the funnel holds nothing after.
struct TPending {
    std::exception_ptr Error;
    TObject* Sender = nullptr;
};
TPending TakePending();

} // namespace funnel
