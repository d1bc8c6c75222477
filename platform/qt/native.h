// Controls' native sides on Qt: a widget of the control's own, or for a graphic control what its parent
// paints.
#pragma once

#include "native_control.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QPainter;
struct TNativeGraphic;

inline QRect ToQRect(const TRect& rect)
{
    return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}

// A windowed control's graphic children in creation order, laid out for its host's paint and hit-testing to
// scan without visiting each child: the children's own objects lie scattered over the heap.
struct TGraphicChildren {
    std::vector<QRect> Shown;  // each one's bounds, an empty rectangle while it is hidden
    std::vector<TNativeGraphic*> Graphics;
    std::vector<TNativeGraphic*> SizedLate;  // those that may work out their size only when it is read
};

// A control's native side on Qt: a windowed control's owns its widget and forwards the control's changes
// to it; a graphic control's (below) has none.
struct TQtControl : TNativeControl {
    TQtControl(TControl* control, QWidget* widget);
    ~TQtControl() override { delete Widget.data(); }

    void Created() override;
    void Destroying() override;
    void InitialSize(int& width, int& height) const override;
    void SetParent(TWinControl* old) override;
    void SetBounds(const TRect& old) override;
    void SetShown(bool value) override;
    void SetEnabled(bool value) override;
    void SetFont(const TFont& value) override;
    void SetColor(TColor value) override;
    void SetAccessibleName(const std::string& value) override;
    void SetAccessibleDescription(const std::string& value) override;
    bool Focused() const override;
    void SetFocus() override;

    // What a left click on the control runs, for callers other than the mouse.
    void Click() const { TWidgetsetAccess<TControl>::Click(Control); }

    // The widget the control's graphic children are painted on.
    virtual QWidget* Client() const { return Widget.data(); }
    virtual TNativeGraphic* AsGraphic() { return nullptr; }

    TControl* Control;
    // Guarded: a parent widget that goes first takes its children with it.
    QPointer<QWidget> Widget;
    // A windowed control's, made with its first graphic child; graphic.cpp keeps it.
    std::unique_ptr<TGraphicChildren> GraphicChildren;
};

// A graphic control: no widget; its parent's client paints it and routes the mouse to it.
struct TNativeGraphic : TQtControl {
    explicit TNativeGraphic(TControl* control) : TQtControl(control, nullptr) {}
    ~TNativeGraphic() override;

    TNativeGraphic* AsGraphic() override { return this; }

    void InitialSize(int&, int&) const override {}
    void SetParent(TWinControl* old) override;
    void SetBounds(const TRect& old) override;
    void SetShown(bool value) override;
    void SetEnabled(bool) override {}
    void SetFont(const TFont&) override {}
    void SetColor(TColor) override {}
    void SetAccessibleName(const std::string&) override {}
    void SetAccessibleDescription(const std::string&) override {}

    // Paints the control into Bounds, its rectangle in the host; the painter has no clip of its own.
    virtual void Paint(QPainter& painter, const QRect& Bounds) const = 0;
    // Paints every pixel of its rectangle without letting anything behind show.
    virtual bool Opaque() const { return false; }
    // The window it lies on is about to show it.
    virtual void Showing() {}
    // Its control may work out its size only when the size is read, which must happen before it is painted.
    virtual bool SizedLate() const { return false; }

    QRect Bounds() const { return {Control->Left(), Control->Top(), Control->Width(), Control->Height()}; }
    // The widget it is painted on: its parent's client.
    QWidget* Host() const;
    // Has the host paint Rect again if it is on screen.
    void Invalidate(const QRect& Rect) const;
    void Invalidate() const { Invalidate(Bounds()); }

    // What assistive tools know the control by, made at their first question.
    QObject* AccessibleObject();

private:
    // Where it lies in its parent's list of graphic children, or -1.
    int IndexIn(const TGraphicChildren& children) const;
    // What the list holds for it: its bounds while it is shown.
    void UpdateShown() const;

    std::unique_ptr<QObject> FAccessible;
};

inline TQtControl* QtNativeOf(const TControl* control)
{
    return control ? static_cast<TQtControl*>(control->Native()) : nullptr;
}

inline QWidget* WidgetOf(const TControl* control)
{
    const TQtControl* native = QtNativeOf(control);
    return native ? native->Widget.data() : nullptr;
}

inline TNativeGraphic* GraphicOf(const TControl* control)
{
    TQtControl* native = QtNativeOf(control);
    return native ? native->AsGraphic() : nullptr;
}

// The widget a windowed control's graphic children are painted on.
inline QWidget* ClientOf(const TControl* control)
{
    const TQtControl* native = QtNativeOf(control);
    return native ? native->Client() : nullptr;
}

// The control's widget as the back-end class that made it.
template <class TWidget>
TWidget* WidgetAs(const TControl* control)
{
    return static_cast<TWidget*>(WidgetOf(control));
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
