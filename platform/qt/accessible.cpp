// The factory that hands Qt the interfaces the control classes registered, and what they share.
#include "accessible.h"

#include "native.h"

#include <QAccessible>
#include <utility>
#include <vector>

namespace accessible {
namespace {

const char* const kControlProperty = "vellmarkControl";

struct TRegistered {
    bool (*Is)(const TControl*);
    TFactory Factory;
};

std::vector<TRegistered>& Registered()
{
    static std::vector<TRegistered> registered;
    return registered;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    TControl* control = ControlOf(widget);
    if (!control)
        return nullptr;
    for (const TRegistered& entry : Registered())
        if (entry.Is(control))
            return entry.Factory(widget);
    return nullptr;
}

} // namespace

void RegisterInterface(bool (*Is)(const TControl* control), TFactory Factory)
{
    Registered().push_back({Is, Factory});
}

void Attach(TControl* control, QWidget* widget)
{
    // After QApplication's own factory, so that this one is asked first.
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

void Detach(QWidget* widget)
{
    if (widget)
        widget->setProperty(kControlProperty, QVariant());
}

TControl* ControlOf(const QObject* object)
{
    return object ? static_cast<TControl*>(object->property(kControlProperty).value<void*>()) : nullptr;
}

void ClickControl(const QObject* object)
{
    if (TControl* control = ControlOf(object))
        control->Native()->Click();
}

void ReportChecked(QWidget* widget, bool& Told, bool Checked)
{
    if (Checked == Told)
        return;
    Told = Checked;
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

QString Value(QWidget* widget)
{
    if (!QAccessible::isActive())
        return {};
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Value) : QString();
}

void ReportValueChange(QWidget* widget, const QString& Before)
{
    const QString after = Value(widget);
    if (!QAccessible::isActive() || after == Before)
        return;
    // Sent as a text change: the value of a status bar is its text.
    QAccessibleTextUpdateEvent event(widget, 0, Before, after);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessible
