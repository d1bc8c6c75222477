// What assistive tools see of a form: the window and the client, their children read in lines.
#include "formaccessible.h"

#include "accessible.h"
#include "formwindow.h"
#include "native.h"
#include "reading_order.h"

#include "platform/forms.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

namespace {

// What the form's controls lie on, the window or the client that scrolls inside a short window: its
// children are read in lines from the top, each line from the left. Graphic controls are children of the
// widget they are painted on.
class THostAccessible : public QAccessibleWidget {
public:
    THostAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<TChild> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)].Object);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<TChild> children = Children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [child](const TChild& c) { return c.Object == child->object(); });
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The front-most child takes the point, as it takes the mouse: windowed children first, then the
        // graphic controls from the last made.
        const QObjectList& children = widget()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (!child || child->isWindow() || child->isHidden() || accessible::IsDecoration(accessible::ControlOf(child)))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        const TForm* form = Form();
        for (int i = form ? form->ControlCount() - 1 : -1; i >= 0; --i) {
            const TControl* control = form->Controls(i);
            if (!Painted(control) || !control->Visible())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(AccessibleObjectOf(control));
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

protected:
    virtual const TForm* Form() const = 0;

private:
    struct TChild {
        QObject* Object;
        QRect Geometry;
    };

    // A graphic control painted here that says something, and that no control holds as a cell.
    bool Painted(const TControl* control) const
    {
        const TNativeGraphic* graphic = GraphicOf(control);
        return graphic && !static_cast<const TGraphicControl*>(control)->CellHolder() && graphic->Host() == widget()
               && !accessible::IsDecoration(control);
    }

    // In the order the controls were made, graphic controls in their place among the windowed ones.
    std::vector<TChild> Unordered() const
    {
        std::vector<TChild> children;
        const TForm* form = Form();
        for (int i = 0; form && i < form->ControlCount(); ++i) {
            const TControl* control = form->Controls(i);
            if (Painted(control))
                children.push_back({AccessibleObjectOf(control),
                                    {control->Left(), control->Top(), control->Width(), control->Height()}});
            else if (QWidget* child = WidgetOf(control); child && child->parentWidget() == widget())
                children.push_back({child, child->geometry()});
        }
        // Whatever else lies here, such as the area a short window scrolls in.
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object);
                child && !child->isWindow() && !accessible::ControlOf(child))
                children.push_back({child, child->geometry()});
        return children;
    }

    std::vector<TChild> Children() const
    {
        const std::vector<TChild> unordered = Unordered();
        std::vector<TRect> bounds;
        bounds.reserve(unordered.size());
        for (const TChild& child : unordered)
            bounds.push_back(
                Bounds(child.Geometry.x(), child.Geometry.y(), child.Geometry.width(), child.Geometry.height()));
        std::vector<TChild> children;
        children.reserve(unordered.size());
        for (const int index : ReadingOrder(bounds))
            children.push_back(unordered[static_cast<std::size_t>(index)]);
        return children;
    }
};

// A form: a window, read without its decorations.
class TFormAccessible : public THostAccessible {
public:
    explicit TFormAccessible(QWidget* widget) : THostAccessible(widget, QAccessible::Window) {}

protected:
    const TForm* Form() const override { return accessible::ControlAs<TForm>(widget()); }
};

class TClientAccessible : public THostAccessible {
public:
    explicit TClientAccessible(TFormClient* client) : THostAccessible(client, QAccessible::Client) {}

protected:
    const TForm* Form() const override { return static_cast<const TFormClient*>(widget())->Form(); }
};

QAccessibleInterface* ClientAccessible(const QString&, QObject* object)
{
    auto* client = dynamic_cast<TFormClient*>(object);
    return client ? new TClientAccessible(client) : nullptr;
}

} // namespace

namespace form_accessible {

QAccessibleInterface* MakeForm(QObject* widget)
{
    return accessible::Make<TFormAccessible>(widget);
}

void InstallClientFactory()
{
    static const bool installed = (QAccessible::installFactory(&ClientAccessible), true);
    (void)installed;
}

} // namespace form_accessible
