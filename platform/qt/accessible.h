// What assistive tools see of the layer's controls: roles, names, states and actions through Qt's
// accessibility framework. Each control class brings its own interface with its registration; Qt's stock
// interfaces serve the rest, named through their widget properties.
#pragma once

#include <QAccessibleObject>
#include <QString>
#include <QWidget>
#include <type_traits>

class QObject;
class TControl;

namespace accessible {

// What a graphic control shows assistive tools: a child of its parent's interface, or of the control that
// holds it as a cell, without children of its own, placed where it is painted.
class TGraphicAccessible : public QAccessibleObject, public QAccessibleTableCellInterface {
public:
    explicit TGraphicAccessible(QObject* object) : QAccessibleObject(object) {}

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // As a cell of the control that holds it.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};

// Made for a control's widget, or for a graphic control's object.
using TFactory = QAccessibleInterface* (*)(QObject* object);

template <class TInterface>
QAccessibleInterface* Make(QObject* object)
{
    // A graphic control's interface takes its object; a widget's takes the widget, which object then is.
    if constexpr (std::is_constructible_v<TInterface, QObject*>)
        return new TInterface(object);
    else
        return new TInterface(static_cast<QWidget*>(object));
}

// Whether a control says nothing to assistive tools, such as a picture behind others; forms leave it out.
using TDecoration = bool (*)(const TControl* control);

// The interface Factory makes serves every control for which Is holds; Decoration, if given, tells which
// of them are decoration.
void RegisterInterface(bool (*Is)(const TControl* control), TFactory Factory, TDecoration Decoration = nullptr);

// Ties a control's widget or graphic object to the control, so the interfaces can ask the control;
// installs the factory of the layer's interfaces the first time.
void Attach(TControl* control, QObject* object);
void Detach(QObject* object);

// The control a widget shows, if any, and the same as a class of the layer.
TControl* ControlOf(const QObject* object);
template <class T>
T* ControlAs(const QObject* object)
{
    return dynamic_cast<T*>(ControlOf(object));
}
// Runs what a left click on the control runs: its handler, through the event funnel.
void ClickControl(const QObject* object);

// A control that its class's registration tells as decoration.
bool IsDecoration(const TControl* control);

// Tells assistive tools that the control's check state is now State, if it differs from Told, the state
// last told (kept in step whether or not a tool listens, so one that starts later hears nothing stale).
void ReportChecked(const TControl* control, Qt::CheckState& Told, Qt::CheckState State);

// The same for the control's description, as Told holds it.
void ReportDescription(const TControl* control, QString& Told, const QString& Description);

// Tells assistive tools that the focus is on the object now.
void ReportFocus(QObject* object);

// The value assistive tools read from a control (empty while none listens), and the event for a change
// of it from Before.
QString Value(QWidget* widget);
void ReportValueChange(QWidget* widget, const QString& Before);

} // namespace accessible
