// The application's event delivery: what the funnel holds is shown once the outermost event is done.
#include "delivery.h"

#include "funnel.h"

#include "platform/forms.h"

namespace {

void ShowPending()
{
    const funnel::TPending pending = funnel::TakePending();
    if (!pending.Error)
        return;
    try {
        std::rethrow_exception(pending.Error);
    } catch (...) {
        Application->HandleException(pending.Sender);
    }
}

} // namespace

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
        ShowPending();
    return result;
}
