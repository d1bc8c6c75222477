// The one funnel every event handler runs through: run it, hold what it throws, show that once the
// outermost event being delivered is done.
#include "funnel.h"

#include "platform/forms.h"

#include <exception>
#include <utility>

namespace funnel {
namespace {

struct TPending {
    std::exception_ptr Error;
    TObject* Sender = nullptr;
};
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

void ShowPending()
{
    if (!Pending.Error)
        return;
    const TPending pending = std::exchange(Pending, {});
    try {
        std::rethrow_exception(pending.Error);
    } catch (...) {
        Application->HandleException(pending.Sender);
    }
}

} // namespace funnel


bool TFunnelApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    ++FDepth;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        // Thrown outside the funnel: still never let it unwind through Qt's loop.
        funnel::Hold(nullptr);
    }
    if (--FDepth == 0)
        funnel::ShowPending();
    return result;
}
