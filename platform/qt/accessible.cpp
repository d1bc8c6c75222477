// The factory that hands Qt the interfaces the control classes registered, and what they share.
#include "accessible.h"

#include "native.h"

#include <QAccessible>
#include <QWindow>
#include <utility>
#include <vector>

namespace accessible {
namespace {

// Name of the dynamic property that ties a widget or graphic object to its control. Attach sets
// it, Detach clears it and ControlOf reads it.
const char* const kControlProperty = "vellmarkControl";

// One entry per RegisterInterface call. Factory and IsDecoration both stop at the first entry
// whose Is holds, so when several classes match, the order of registration decides.
struct TRegistered {
    bool (*Is)(const TControl*);
    TFactory Factory;
    TDecoration Decoration;
};

// The list is built on first use, so a registration made while another file's globals are being
// initialized still finds it ready.
std::vector<TRegistered>& Registered()
{
    static std::vector<TRegistered> registered;
    return registered;
}

// Qt's class name is ignored. An object never attached, or whose control no entry claims, gets
// null here, so that Qt's stock interfaces serve it instead.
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

// The control that holds the graphic control as a cell, if any.
TWinControl* HolderOf(const TControl* control)
{
    // Only graphic controls can be cells; a windowed control always gives null.
    const auto* graphic = dynamic_cast<const TGraphicControl*>(control);
    return graphic ? graphic->CellHolder() : nullptr;
}

QWindow* TGraphicAccessible::window() const
{
    const TNativeGraphic* graphic = GraphicOf(ControlOf(object()));
    QWidget* host = graphic ? graphic->Host() : nullptr;
    return host ? host->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TGraphicAccessible::parent() const
{
    // Where it is painted: the parent's client, unless a control holds it as a cell.
    const TControl* control = ControlOf(object());
    if (const TWinControl* holder = HolderOf(control))
        return QAccessible::queryAccessibleInterface(AccessibleObjectOf(holder));
    const TNativeGraphic* graphic = GraphicOf(control);
    return graphic ? QAccessible::queryAccessibleInterface(graphic->Host()) : nullptr;
}

QString TGraphicAccessible::text(QAccessible::Text type) const
{
    const TControl* control = ControlOf(object());
    if (!control)
        return {};
    if (type == QAccessible::Name)
        return QString::fromStdString(control->AccessibleName());
    if (type == QAccessible::Description)
        return QString::fromStdString(control->AccessibleDescription());
    return {};
}

// Bounds are in the host's coordinates. For example, bounds at (10,20) in a host whose origin is
// at (100,200) on the screen give a rectangle at (110,220) of the same size.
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
    // Hidden or disabled if either the host widget or the control itself is, or if there is no
    // host to paint on.
    if (!host || !host->isVisible() || !control->Visible())
        state.invisible = true;
    if (!host || !host->isEnabled() || !control->Enabled())
        state.disabled = true;
    if (const TWinControl* holder = HolderOf(control)) {
        // The keyboard reaches a cell through the control that holds it.
        state.focusable = true;
        state.focused = holder->CellFocused(static_cast<const TGraphicControl*>(control));
    }
    return state;
}

void* TGraphicAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only a cell that some control holds answers as a table cell; every other request and every
    // other control gets null.
    if (type == QAccessible::TableCellInterface && HolderOf(ControlOf(object())))
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

namespace {

// The cell's row and column in the control that holds it, -1 for a cell no control holds.
int CellPlace(const TControl* control, bool row)
{
    const TWinControl* holder = HolderOf(control);
    const int index = holder ? holder->CellIndex(static_cast<const TGraphicControl*>(control)) : -1;
    if (index < 0)
        return -1;
    // Cells are numbered row by row. For example, index 7 with 3 columns gives row 7/3 = 2 and
    // column 7%3 = 1.
    return row ? index / holder->CellColumns() : index % holder->CellColumns();
}

} // namespace

int TGraphicAccessible::columnIndex() const
{
    return CellPlace(ControlOf(object()), false);
}

int TGraphicAccessible::rowIndex() const
{
    return CellPlace(ControlOf(object()), true);
}

void RegisterInterface(bool (*Is)(const TControl* control), TFactory Factory, TDecoration Decoration)
{
    // Entries are appended, so earlier registrations are asked first.
    Registered().push_back({Is, Factory, Decoration});
}

bool IsDecoration(const TControl* control)
{
    // The first class that claims the control decides. If that class gave no Decoration, the
    // answer is false, and later entries are not asked.
    for (const TRegistered& entry : Registered())
        if (control && entry.Is(control))
            return entry.Decoration && entry.Decoration(control);
    return false;
}

void Attach(TControl* control, QObject* object)
{
    // After QApplication's own factory, so that this one is asked first.
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
    // The property holds the plain pointer without owning it. After Detach clears it, ControlOf
    // gives null for this object.
    object->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

void Detach(QObject* object)
{
    if (object)
        object->setProperty(kControlProperty, QVariant());
}

TControl* ControlOf(const QObject* object)
{
    // An object without the property yields an invalid variant, whose pointer value is null.
    return object ? static_cast<TControl*>(object->property(kControlProperty).value<void*>()) : nullptr;
}

void ClickControl(const QObject* object)
{
    if (TControl* control = ControlOf(object))
        QtNativeOf(control)->Click();
}

void ReportChecked(const TControl* control, Qt::CheckState& Told, Qt::CheckState State)
{
    if (State == Told)
        return;
    Told = State;
    if (!QAccessible::isActive())
        return;
    // Only the checked flag is set: the event names which part of the state changed, and a tool
    // reads the new state from the interface.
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
    // Without a listening tool, no interface is made just to read a value.
    if (!QAccessible::isActive())
        return {};
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Value) : QString();
}

void ReportValueChange(QWidget* widget, const QString& Before)
{
    const QString after = Value(widget);
    // With no tool listening, Value gives an empty string and nothing is sent. Before should
    // itself come from Value, taken before the change.
    if (!QAccessible::isActive() || after == Before)
        return;
    // Sent as a text change: the value of a status bar is its text.
    QAccessibleTextUpdateEvent event(widget, 0, Before, after);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessible
