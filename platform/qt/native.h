// The back-end's side of a control: its Qt widget, or for a graphic control what its parent paints.
#pragma once

#include "funnel.h"
#include "platform/controls.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

class QPainter;
struct TNativeGraphic;

// A windowed control that holds graphic controls of its parent as its cells: it hears of a mouse click on
// one before the click runs, and assistive tools see the cells as its children.
struct TCellHolder {
    virtual ~TCellHolder() = default;
    virtual void MouseClicking(const TNativeGraphic* Cell) = 0;
    // The cell is going away.
    virtual void Forget(const TNativeGraphic* Cell) = 0;
    // Where the cell is in it: index, row and column, -1 for one it does not hold.
    virtual int IndexOf(const TNativeGraphic* Cell) const = 0;
    virtual int Columns() const = 0;
    virtual QWidget* HolderWidget() const = 0;
    // The cell under the keyboard cursor while the holder has the focus.
    virtual bool HasFocusOn(const TNativeGraphic* Cell) const = 0;
};

struct TNativeControl {
    TNativeControl(TControl* control, QWidget* widget) : Control(control), Widget(widget) {}
    virtual ~TNativeControl() { delete Widget.data(); }

    // What a left click on the control runs, for callers other than the mouse.
    void Click() const { Control->Click(); }

    // The widget the control's graphic children are painted on.
    virtual QWidget* Client() const { return Widget.data(); }
    virtual TNativeGraphic* AsGraphic() { return nullptr; }

    TControl* Control;
    // Guarded: a parent widget that goes first takes its children with it.
    QPointer<QWidget> Widget;
};

// A graphic control: no widget; its parent's client paints it and routes the mouse to it.
struct TNativeGraphic : TNativeControl {
    explicit TNativeGraphic(TControl* control) : TNativeControl(control, nullptr) {}
    ~TNativeGraphic() override;

    TNativeGraphic* AsGraphic() override { return this; }

    // Paints the control into Bounds, its rectangle in the host; the painter has no clip of its own.
    virtual void Paint(QPainter& painter, const QRect& Bounds) const = 0;
    // Paints every pixel of its rectangle without letting anything behind show.
    virtual bool Opaque() const { return false; }
    // The window it lies on is about to show it.
    virtual void Showing() {}

    QRect Bounds() const { return {Control->Left(), Control->Top(), Control->Width(), Control->Height()}; }
    // The widget it is painted on: its parent's client.
    QWidget* Host() const;
    // Has the host paint Rect again if it is on screen.
    void Invalidate(const QRect& Rect) const;
    void Invalidate() const { Invalidate(Bounds()); }

    // What assistive tools know the control by, made at their first question.
    QObject* AccessibleObject();
    QString AccessibleName;
    QString AccessibleDescription;
    // The control that holds it as a cell, if any.
    TCellHolder* Holder = nullptr;

private:
    std::unique_ptr<QObject> FAccessible;
};

inline QWidget* WidgetOf(const TControl* control)
{
    return control && control->Native() ? control->Native()->Widget.data() : nullptr;
}

inline TNativeGraphic* GraphicOf(const TControl* control)
{
    return control && control->Native() ? control->Native()->AsGraphic() : nullptr;
}

// The control's widget as the back-end class that made it.
template <class TWidget>
TWidget* WidgetAs(const TControl* control)
{
    return static_cast<TWidget*>(WidgetOf(control));
}

// The control's native side as the back-end class that made it.
template <class TNative>
TNative* NativeAs(const TControl* control)
{
    return static_cast<TNative*>(control->Native());
}

// What assistive tools know a control by: its widget, or a graphic control's own object.
QObject* AccessibleObjectOf(const TControl* control);

QColor ToQColor(TColor color, const QWidget* widget);
// Font's face, size and weight over Base.
QFont ToQFont(const TFont& Font, QFont Base);

// The window a dialog or message box of the program belongs to: the active window of the program, else
// the main form's.
QWidget* DialogOwner();

// Scrolls the window the widget lies in, where it scrolls, until the widget's focus point shows: the
// rectangle it answers for Qt::ImCursorRectangle if it has one of its own, else the whole widget.
void KeepInView(QWidget* widget);

// A left press and a left release inside the same widget make a click, by the program's one click rule;
// other buttons are left to the parent.
template <class TBase>
class TClickable : public TBase {
public:
    using TBase::TBase;
    ~TClickable() override;

protected:
    virtual void Clicked() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
