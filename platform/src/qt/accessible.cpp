// The layer's accessible interfaces and the factory that hands them to Qt.
#include "accessible.h"

#include "native.h"

#include "platform/comctrls.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace accessible {
namespace {

const char* const kControlProperty = "vellmarkControl";

TControl* ControlOf(const QObject* object)
{
    return object ? static_cast<TControl*>(object->property(kControlProperty).value<void*>()) : nullptr;
}

template <class T>
T* ControlAs(const QObject* object)
{
    return dynamic_cast<T*>(ControlOf(object));
}

// Runs what a left click on the control runs: its handler, through the event funnel.
void ClickControl(const QObject* object)
{
    if (TControl* control = ControlOf(object))
        control->Native()->Click();
}

// Tiles are only pictures behind the cells: a picture with no name and no state says nothing.
bool IsDecoration(const QWidget* widget)
{
    const auto* image = ControlAs<TImage>(widget);
    return image && !image->Checkable() && image->AccessibleName().empty();
}

// A form: a window whose children are read in lines from the top, each line from the left, without
// the decorations.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget*> children = Children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The front-most child takes the point, as it takes the mouse.
        const QObjectList& children = widget()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (!child || child->isWindow() || child->isHidden() || IsDecoration(child))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

private:
    std::vector<QWidget*> Children() const
    {
        std::vector<QWidget*> children;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && !IsDecoration(child))
                children.push_back(child);
        std::stable_sort(children.begin(), children.end(),
                         [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        // A line is the first child not yet placed and every later one whose middle lies within its height.
        for (auto line = children.begin(); line != children.end();) {
            const QRect band = (*line)->geometry();
            auto end = std::find_if(line + 1, children.end(), [&band](const QWidget* w) {
                const int middle = w->geometry().center().y();
                return middle < band.top() || middle > band.bottom();
            });
            std::stable_sort(line, end, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
            line = end;
        }
        return children;
    }
};

// A picture: a check box whose one action is what a click does once the program tells its state (a cell),
// otherwise a graphic described by its name. Decided at each question: Qt may ask before the program
// has told.
class TImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit TImageAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return Checkable() ? QAccessible::CheckBox : QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Checkable()) {
            state.checkable = true;
            state.checked = Image()->Checked();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface && !Checkable())
            return static_cast<QAccessibleImageInterface*>(this);
        if (type == QAccessible::ActionInterface && !Checkable())
            return nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return Checkable() ? QStringList{toggleAction()} : QStringList{}; }

    void doAction(const QString& name) override
    {
        if (Checkable() && (name == toggleAction() || name == pressAction()))
            ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString imageDescription() const override { return QAccessibleWidget::text(QAccessible::Name); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    const TImage* Image() const { return ControlAs<TImage>(object()); }
    bool Checkable() const { return Image() && Image()->Checkable(); }
};

// A panel that takes clicks: a push button; its caption tells more, unless the design says otherwise.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Description && text.isEmpty())
            if (const auto* panel = ControlAs<TPanel>(object()))
                text = QString::fromStdString(panel->Caption());
        return text;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A status bar: its panels' text is its value and its read-only text; the panels are not objects of
// their own.
class TStatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TStatusBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? Whole() : QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return Whole().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Whole().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Whole() const
    {
        const auto* bar = ControlAs<TStatusBar>(object());
        QStringList texts;
        for (int i = 0; bar && i < bar->PanelCount(); ++i)
            texts << QString::fromStdString(bar->PanelText(i));
        return texts.join(QLatin1Char(' '));
    }
};

// The version selector: Qt's own names an editable combo box by its text on this system; here the name
// is the design's and the text is the value.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? Combo()->currentText() : QAccessibleWidget::text(type);
    }

    // The list of items, then the text field.
    int childCount() const override { return Combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == Combo()->view())
            return 0;
        if (Combo()->lineEdit() && child->object() == Combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.editable = Combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    TControl* control = ControlOf(widget);
    if (!control)
        return nullptr;
    if (dynamic_cast<TForm*>(control))
        return new TFormAccessible(widget);
    if (dynamic_cast<TImage*>(control))
        return new TImageAccessible(widget);
    if (dynamic_cast<TPanel*>(control))
        return new TPanelAccessible(widget);
    if (dynamic_cast<TStatusBar*>(control))
        return new TStatusBarAccessible(widget);
    if (dynamic_cast<TComboBox*>(control) && qobject_cast<QComboBox*>(widget))
        return new TComboBoxAccessible(widget);
    // Qt's stock interfaces serve the buttons, the edit box, the slider and the label.
    return nullptr;
}

// The picture is asked directly: this runs after every handler. Its widget goes before it, so a picture
// whose widget is gone is never asked again.
struct TWatched {
    const TImage* Image;
    QPointer<QWidget> Widget;
    bool Checked;
};
std::vector<TWatched> Watched;

} // namespace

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

void Watch(const TImage* image)
{
    Watched.push_back({image, WidgetOf(image), image->Checked()});
}

void ReportStateChanges()
{
    Watched.erase(std::remove_if(Watched.begin(), Watched.end(), [](const TWatched& w) { return !w.Widget; }),
                  Watched.end());
    for (TWatched& watched : Watched) {
        const bool checked = watched.Image->Checked();
        if (checked == watched.Checked)
            continue;
        watched.Checked = checked;
        // Kept in step whether or not anyone listens, so a tool that starts later hears no stale change.
        if (!QAccessible::isActive())
            continue;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(watched.Widget.data(), changed);
        QAccessible::updateAccessibility(&event);
    }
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
