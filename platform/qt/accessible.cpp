// The factory that hands Qt the interfaces the control classes registered, and what they share.
#include "accessible.h"

#include "native.h"

#include <QAccessible>
#include <QWindow>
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
    TControl* control = ControlOf(object);
    if (!control)
        return nullptr;
    for (const TRegistered& entry : Registered())
        if (entry.Is(control))
            return entry.Factory(object);
    return nullptr;
}

} // namespace

QWindow* TGraphicAccessible::window() const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    QWidget* host = graphic ? graphic->Host() : nullptr;
    return host ? host->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TGraphicAccessible::parent() const
{
    // Where it is painted: the parent's client, unless a grid holds it.
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    if (graphic && graphic->Holder)
        return QAccessible::queryAccessibleInterface(graphic->Holder->HolderWidget());
    return graphic ? QAccessible::queryAccessibleInterface(graphic->Host()) : nullptr;
}

QString TGraphicAccessible::text(QAccessible::Text type) const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    if (!graphic)
        return {};
    if (type == QAccessible::Name)
        return graphic->AccessibleName;
    if (type == QAccessible::Description)
        return graphic->AccessibleDescription;
    return {};
}

QRect TGraphicAccessible::rect() const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    QWidget* host = graphic ? graphic->Host() : nullptr;
    if (!host)
        return {};
    const QRect bounds = graphic->Bounds();
    return {host->mapToGlobal(bounds.topLeft()), bounds.size()};
}

QAccessible::State TGraphicAccessible::state() const
{
    QAccessible::State state;
    const TControl* control = ControlOf(object());
    const TNativeGraphic* graphic = GraphicOf(control);
    QWidget* host = graphic ? graphic->Host() : nullptr;
    if (!host || !host->isVisible() || !control->Visible())
        state.invisible = true;
    if (!host || !host->isEnabled() || !control->Enabled())
        state.disabled = true;
    if (graphic && graphic->Holder) {
        // The keyboard reaches a cell through the control that holds it.
        state.focusable = true;
        state.focused = graphic->Holder->HasFocusOn(graphic);
    }
    return state;
}

void* TGraphicAccessible::interface_cast(QAccessible::InterfaceType type)
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    if (type == QAccessible::TableCellInterface && graphic && graphic->Holder)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

int TGraphicAccessible::columnIndex() const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    const int index = graphic && graphic->Holder ? graphic->Holder->IndexOf(graphic) : -1;
    return index < 0 ? -1 : index % graphic->Holder->Columns();
}

int TGraphicAccessible::rowIndex() const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    const int index = graphic && graphic->Holder ? graphic->Holder->IndexOf(graphic) : -1;
    return index < 0 ? -1 : index / graphic->Holder->Columns();
}

void RegisterInterface(bool (*Is)(const TControl* control), TFactory Factory)
{
    Registered().push_back({Is, Factory});
}

void Attach(TControl* control, QObject* object)
{
    // After QApplication's own factory, so that this one is asked first.
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
    object->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

void Detach(QObject* object)
{
    if (object)
        object->setProperty(kControlProperty, QVariant());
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

void ReportChecked(const TControl* control, Qt::CheckState& Told, Qt::CheckState State)
{
    if (State == Told)
        return;
    Told = State;
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(AccessibleObjectOf(control), changed);
    QAccessible::updateAccessibility(&event);
}

void ReportDescription(const TControl* control, QString& Told, const QString& Description)
{
    if (Description == Told)
        return;
    Told = Description;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(AccessibleObjectOf(control), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ReportFocus(QObject* object)
{
    if (!QAccessible::isActive() || !object)
        return;
    QAccessibleEvent event(object, QAccessible::Focus);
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
