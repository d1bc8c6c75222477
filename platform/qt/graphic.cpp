// Graphic controls: painted by their parent in creation order, found under the mouse front-most first.
#include "graphic.h"

#include "accessible.h"
#include "click.h"
#include "native.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

namespace {

TNativeGraphic* ControlAt(const TWinControl* parent, QPoint pos)
{
    for (int i = parent->ControlCount() - 1; i >= 0; --i) {
        TNativeGraphic* graphic = GraphicOf(parent->Controls(i));
        if (graphic && graphic->Control->Visible() && graphic->Bounds().contains(pos))
            return graphic;
    }
    return nullptr;
}

// The background first, except where an opaque control hides it, then the controls in creation order.
// One walk over the controls finds those to paint; only those are visited again.
void Paint(const TWinControl* parent, QWidget* host, const QPaintEvent* event)
{
    struct TDirty {
        const TNativeGraphic* Graphic;
        QRect Bounds;
    };
    QVarLengthArray<TDirty, 16> dirty;
    const QRect rect = event->rect();
    QRegion background = event->region();
    if (ClientOf(parent) == host) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            const TNativeGraphic* graphic = GraphicOf(parent->Controls(i));
            if (!graphic || !graphic->Control->Visible())
                continue;
            const QRect bounds = graphic->Bounds();
            if (!bounds.intersects(rect))
                continue;
            if (graphic->Opaque())
                background -= bounds;
            dirty.append({graphic, bounds});
        }
    }
    QPainter painter(host);
    const QBrush brush = host->palette().brush(host->backgroundRole());
    for (const QRect& part : background)
        painter.fillRect(part, brush);
    for (const TDirty& control : dirty)
        control.Graphic->Paint(painter, control.Bounds);
}

// The graphic control that took the last left press, and its host. The rule may hold a control of any
// kind, so this is only trusted while the rule holds the same one armed: a control going away makes the
// rule forget it.
struct {
    QPointer<QWidget> Host;
    const TNativeGraphic* Control = nullptr;
} pressed;

// A left press and a left release inside the same control click it; a press or release on a windowed
// child is the child's; other buttons are left to the parent.
bool Mouse(const TWinControl* parent, QWidget* host, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    TClickRule& rule = click::Rule();
    const QPoint pos = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press that a windowed child left to its parent is not for a control behind that child.
        const TNativeGraphic* control = host->childAt(pos) ? nullptr : ControlAt(parent, pos);
        if (event->type() == QEvent::MouseButtonPress)
            rule.Press(control);
        else
            rule.DoubleClick(control);
        pressed = {host, control};
        return control != nullptr;
    }
    case QEvent::MouseButtonRelease: {
        // Only a control of this host can have taken the press this release ends.
        const TNativeGraphic* armed =
            pressed.Control && pressed.Control == rule.Armed() && pressed.Host == host ? pressed.Control : nullptr;
        if (!armed || armed->Control->Parent() != parent) {
            rule.Release(nullptr, false);
            return false;
        }
        const bool over = armed->Control->Visible() && armed->Bounds().contains(pos);
        if (rule.Release(armed, over)) {
            auto* cell = static_cast<TGraphicControl*>(armed->Control);
            if (TWinControl* holder = cell->CellHolder())
                holder->CellClicking(cell);
            armed->Click();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

namespace graphic {

void MakeHost(QWidget* Host)
{
    Host->setAttribute(Qt::WA_OpaquePaintEvent);
    // Watching from now on, before the first press reaches the host.
    click::Rule();
}

bool HostEvent(TWinControl* Parent, QWidget* Host, QEvent* Event, bool Handled)
{
    if (Event->type() == QEvent::Paint) {
        Paint(Parent, Host, static_cast<QPaintEvent*>(Event));
        return true;
    }
    if (ClientOf(Parent) != Host)
        return Handled;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (Mouse(Parent, Host, static_cast<QMouseEvent*>(Event))) {
            Event->accept();
            return true;
        }
        return Handled;
    default:
        return Handled;
    }
}

void Showing(TWinControl* Parent)
{
    for (int i = 0; i < Parent->ControlCount(); ++i)
        if (TNativeGraphic* graphic = GraphicOf(Parent->Controls(i)))
            graphic->Showing();
}

} // namespace graphic

TNativeGraphic::~TNativeGraphic()
{
    click::Rule().Forget(this);
}

void TNativeGraphic::SetParent(TWinControl* old)
{
    if (!Control->Visible())
        return;
    if (QWidget* host = ClientOf(old); host && host->isVisible())
        host->update(Bounds());
    Invalidate();
}

void TNativeGraphic::SetBounds(const TRect& old)
{
    if (!Control->Visible())
        return;
    Invalidate(ToQRect(old));
    Invalidate();
}

void TNativeGraphic::SetShown(bool value)
{
    if (QWidget* host = Host(); value && host && host->isVisible())
        Showing();
    Invalidate();
}

QWidget* TNativeGraphic::Host() const
{
    return ClientOf(Control->Parent());
}

void TNativeGraphic::Invalidate(const QRect& Rect) const
{
    QWidget* host = Host();
    if (host && host->isVisible())
        host->update(Rect);
}

QObject* TNativeGraphic::AccessibleObject()
{
    if (!FAccessible) {
        FAccessible = std::make_unique<QObject>();
        accessible::Attach(Control, FAccessible.get());
    }
    return FAccessible.get();
}

QObject* AccessibleObjectOf(const TControl* control)
{
    if (TNativeGraphic* graphic = GraphicOf(control))
        return graphic->AccessibleObject();
    return WidgetOf(control);
}
