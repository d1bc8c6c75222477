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

TGraphicChildren* ChildrenOf(const TWinControl* parent)
{
    TQtControl* native = QtNativeOf(parent);
    return native ? native->GraphicChildren.get() : nullptr;
}

// Before their rectangles are read: a child that works out its size late does so as reading its size would.
void SettleSizes(const TGraphicChildren& children)
{
    for (const TNativeGraphic* graphic : children.SizedLate)
        if (graphic->Control->Visible())
            TWidgetsetAccess<TControl>::SettleSize(graphic->Control);
}

TNativeGraphic* ControlAt(const TWinControl* parent, QPoint pos)
{
    const TGraphicChildren* children = ChildrenOf(parent);
    if (!children)
        return nullptr;
    SettleSizes(*children);
    for (std::size_t i = children->Shown.size(); i-- > 0;)
        if (children->Shown[i].contains(pos))
            return children->Graphics[i];
    return nullptr;
}

// The background first, except where an opaque control hides it, then the controls in creation order.
// One scan of the rectangles finds those to paint; only those are visited.
void Paint(const TWinControl* parent, QWidget* host, const QPaintEvent* event)
{
    struct TDirty {
        const TNativeGraphic* Graphic;
        QRect Bounds;
    };
    QVarLengthArray<TDirty, 16> dirty;
    const QRect rect = event->rect();
    QRegion background = event->region();
    const TGraphicChildren* children = ClientOf(parent) == host ? ChildrenOf(parent) : nullptr;
    if (children) {
        SettleSizes(*children);
        for (std::size_t i = 0; i < children->Shown.size(); ++i) {
            const QRect& bounds = children->Shown[i];
            if (!bounds.intersects(rect))
                continue;
            const TNativeGraphic* graphic = children->Graphics[i];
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
    if (const TGraphicChildren* children = ChildrenOf(Parent))
        for (TNativeGraphic* graphic : children->Graphics)
            graphic->Showing();
}

} // namespace graphic

TNativeGraphic::~TNativeGraphic()
{
    click::Rule().Forget(this);
}

int TNativeGraphic::IndexIn(const TGraphicChildren& children) const
{
    // From the newest: a control is mostly placed right after it is put on its parent.
    for (std::size_t i = children.Graphics.size(); i-- > 0;)
        if (children.Graphics[i] == this)
            return static_cast<int>(i);
    return -1;
}

void TNativeGraphic::UpdateShown() const
{
    TGraphicChildren* children = ChildrenOf(Control->Parent());
    const int index = children ? IndexIn(*children) : -1;
    if (index >= 0)
        children->Shown[static_cast<std::size_t>(index)] =
            Control->Visible() ? ToQRect(TWidgetsetAccess<TControl>::BoundsAsSet(Control)) : QRect();
}

void TNativeGraphic::SetParent(TWinControl* old)
{
    if (TGraphicChildren* before = ChildrenOf(old))
        if (const int index = IndexIn(*before); index >= 0) {
            before->Shown.erase(before->Shown.begin() + index);
            before->Graphics.erase(before->Graphics.begin() + index);
            std::erase(before->SizedLate, this);
        }
    // Last, as the parent lists its children: in front of its earlier siblings.
    if (TQtControl* parent = QtNativeOf(Control->Parent())) {
        if (!parent->GraphicChildren)
            parent->GraphicChildren = std::make_unique<TGraphicChildren>();
        TGraphicChildren& children = *parent->GraphicChildren;
        children.Shown.emplace_back();
        children.Graphics.push_back(this);
        if (SizedLate())
            children.SizedLate.push_back(this);
        UpdateShown();
    }
    if (!Control->Visible())
        return;
    if (QWidget* host = ClientOf(old); host && host->isVisible())
        host->update(Bounds());
    Invalidate();
}

void TNativeGraphic::SetBounds(const TRect& old)
{
    UpdateShown();
    if (!Control->Visible())
        return;
    Invalidate(ToQRect(old));
    Invalidate();
}

void TNativeGraphic::SetShown(bool value)
{
    UpdateShown();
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
