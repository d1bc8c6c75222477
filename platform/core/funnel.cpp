// The one funnel every event handler runs through: run it, hold what it throws for the widgetset to show.
#include "funnel.h"

#include <utility>

namespace funnel {
namespace {

TPending Pending;

} // namespace

void Run(TObject* sender, const TNotifyEvent& handler)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        Hold(sender);
    }
}

void Hold(TObject* sender)
{
    // One box per event: a second failure before the first is shown is the same event's echo.
    if (!Pending.Error)
        Pending = {std::current_exception(), sender};
}

TPending TakePending()
{
    return std::exchange(Pending, {});
}

} // namespace funnel
