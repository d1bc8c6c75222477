// The widget behind a control, from the widgetset's own side.
#include "platform/testing/Widgets.h"

#include "native.h"

QWidget* WidgetFor(const TControl* control)
{
    return WidgetOf(control);
}
