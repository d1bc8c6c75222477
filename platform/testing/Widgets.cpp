// The widget behind a control, from the widgetset's own side.
#include "platform/testing/Widgets.h"

#include "native.h"

QWidget* WidgetFor(const TControl* control)
{
    return WidgetOf(control);
}

QWidget* HostFor(const TControl* control)
{
    if (const TNativeGraphic* graphic = GraphicOf(control))
        return graphic->Host();
    return WidgetOf(control);
}

QObject* AccessibleObjectFor(const TControl* control)
{
    return AccessibleObjectOf(control);
}
