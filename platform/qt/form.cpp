// Forms as top-level Qt windows, built from their stored designs.
#include "accessible.h"
#include "graphic.h"
#include "native.h"
#include "widgetset.h"
#include "windowicon.h"
#include "x11.h"

#include "platform/forms.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------------------------------
// The window

namespace {
QAccessibleInterface* ClientAccessible(const QString&, QObject* object);
} // namespace

// The client that scrolls inside a short window; it hosts the form's graphic controls.
class TFormClient : public QWidget {
public:
    explicit TFormClient(TForm* form) : FForm(form)
    {
        graphic::MakeHost(this);
        // Its own accessible interface, under which the graphic controls painted on it are found.
        static const bool installed = (QAccessible::installFactory(&ClientAccessible), true);
        (void)installed;
    }

    const TForm* Form() const { return FForm; }

protected:
    bool event(QEvent* event) override { return graphic::HostEvent(FForm, this, event, QWidget::event(event)); }

private:
    TForm* FForm;
};

namespace {
// The form that was active when the program last gave the activation up to another program, until a form
// of the program is active again.
TForm* LeftActive = nullptr;
} // namespace

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm* form) : FForm(form)
    {
        graphic::MakeHost(this);
        // A key goes to the window before the window hands it to the focused widget; only the
        // application sees it there, whichever platform window the widget has at the time.
        qApp->installEventFilter(this);
    }

    // The window's own platform window, made now if it is not yet. winId() would do the same but also
    // mark the widget native, and Qt then makes every sibling native: each control of the main window
    // would become an X window of its own.
    QWindow* PlatformWindow()
    {
        create();
        return windowHandle();
    }

    // The widget the controls lie on: the window, or the client that scrolls inside a short window.
    QWidget* Client() { return FScroll ? FScroll->widget() : this; }

    // Scrolls a short window to show the widget's focus point: the widget itself, or the part of it it
    // names as its cursor.
    void KeepInView(QWidget* widget)
    {
        if (FScroll && FScroll->widget()->isAncestorOf(widget))
            FScroll->ensureWidgetVisible(widget);
    }

    // Sizes the window to the work area and centres it if asked; once more when the window manager has
    // added the frame, if it is to have one.
    void Place(bool centred, bool framed)
    {
        FCentred = centred;
        FFrameAwaited = framed;
        FitWorkArea();
        if (FCentred)
            Centre();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && FForm->KeyPreview && watched == windowHandle())
            return PreviewKey(*static_cast<QKeyEvent*>(event));
        // A click that activated the window keeps the activation here.
        if (event->type() == QEvent::MouseButtonPress && watched == windowHandle())
            FHandOnTo = nullptr;
        return false;
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (Application->MainForm() == FForm) {
            event->accept();
            Application->Terminate();
            return;
        }
        // Closing any other form hides it; the window is kept so it comes back where it was.
        event->ignore();
        FForm->Hide();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange)
            return;
        // A frame that Qt draws itself, as on Wayland, offers maximising whatever the flags say: undone.
        // Window managers grant a full-screen request from a task bar or a window menu whatever size the
        // window keeps: undone too, as no form can be resized.
        Qt::WindowStates undone = Qt::WindowFullScreen;
        if (!FForm->FMaximizable)
            undone |= Qt::WindowMaximized;
        if (windowState() & undone)
            setWindowState(windowState() & ~undone);
    }

    void showEvent(QShowEvent* event) override
    {
        graphic::Showing(FForm);
        QWidget::showEvent(event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowDeactivate && !QApplication::activeWindow())
            LeftActive = FForm;
        else if (event->type() == QEvent::WindowActivate)
            Activated(std::exchange(LeftActive, nullptr));
        const bool handled = QWidget::event(event);
        // The first focus may lie below what a short window shows at first; Tab keeps it in view later.
        if (event->type() == QEvent::WindowActivate && !FActivatedBefore) {
            FActivatedBefore = true;
            if (QWidget* focus = focusWidget())
                KeepInView(focus);
        }
        // The window manager adds the frame after the first mapping.
        if (FFrameAwaited && event->type() == QEvent::Move && frameGeometry() != geometry()) {
            FFrameAwaited = false;
            Place(FCentred, false);
        }
        return graphic::HostEvent(FForm, this, event, handled);
    }

private:
    const QScreen* Screen() const { return screen() ? screen() : QGuiApplication::primaryScreen(); }

    // Coming back from another program to this window, the program comes back to its window that was
    // active, if this one owns it and it is still shown: a window without a taskbar entry of its own is
    // not listed by task switchers, and could not be reached by the keyboard again. A click on this window
    // keeps the activation here; the window manager passes the click on only after it has moved the
    // activation, so it is waited for a moment.
    void Activated(const TForm* before)
    {
        QWidget* owned = before && before != FForm ? WidgetOf(before) : nullptr;
        if (!owned || owned->parentWidget() != this || !owned->isVisible())
            return;
        FHandOnTo = owned;
        QTimer::singleShot(x11::ClickAwaited, this, [this] {
            QWidget* to = std::exchange(FHandOnTo, nullptr);
            if (to && to->isVisible() && isActiveWindow()) {
                to->raise();
                to->activateWindow();
            }
        });
    }

    // Whether the form took the key. Letters and digits have the codes of their characters in upper case,
    // as Qt's key numbers do; other keys are not offered.
    bool PreviewKey(const QKeyEvent& event)
    {
        const int key = event.key();
        if (event.isAutoRepeat())
            return key == FTakenKey;
        FTakenKey = 0;
        if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
            return false;
        const Qt::KeyboardModifiers modifiers = event.modifiers();
        TShiftState shift = 0;
        if (modifiers & Qt::ShiftModifier)
            shift |= ssShift;
        if (modifiers & Qt::ControlModifier)
            shift |= ssCtrl;
        if (modifiers & Qt::AltModifier)
            shift |= ssAlt;
        if (!FForm->KeyDown(static_cast<std::uint16_t>(key), shift))
            return false;
        FTakenKey = key;
        return true;
    }

    // Centres the frame on the work area, its top-left corner kept inside it so that a window larger than
    // the area still shows its title bar.
    void Centre()
    {
        const QScreen* screen = Screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const QPoint offset = pos() - frame.topLeft();
        const int left = std::max(area.x(), area.x() + (area.width() - frame.width()) / 2);
        const int top = std::max(area.y(), area.y() + (area.height() - frame.height()) / 2);
        move(left + offset.x(), top + offset.y());
    }

    // Where the window with its frame is taller than the work area, the client keeps its size and scrolls
    // vertically inside a window as tall as the area allows. Where it fits, nothing changes.
    void FitWorkArea()
    {
        const QScreen* screen = Screen();
        if (!screen)
            return;
        const QSize client = Client()->size();
        const int room = screen->availableGeometry().height() - (frameGeometry().height() - height());
        if (!FScroll && client.height() <= room)
            return;
        if (!FScroll)
            ScrollClient(client);
        setFixedSize(client.width() + FScroll->verticalScrollBar()->sizeHint().width(),
                     std::clamp(room, 1, client.height()));
        FScroll->setGeometry(rect());
    }

    void ScrollClient(QSize size)
    {
        QWidget* focus = focusWidget();
        auto* client = new TFormClient(FForm);
        client->setFixedSize(size);
        FScroll = new QScrollArea(this);
        FScroll->setFrameShape(QFrame::NoFrame);
        FScroll->setFocusPolicy(Qt::NoFocus);
        FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        FScroll->setWidget(client);
        // In their order, so that they keep their stacking; owned windows stay with the window.
        const QObjectList children = this->children();
        for (QObject* object : children) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child == FScroll || child->isWindow())
                continue;
            const bool hidden = child->isHidden();
            child->setParent(client);
            child->setVisible(!hidden);
        }
        FScroll->show();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }

    TForm* FForm;
    int FTakenKey = 0;  // the key whose press the form took, so that its repeats go nowhere else
    bool FCentred = false;
    bool FFrameAwaited = false;
    bool FActivatedBefore = false;
    QScrollArea* FScroll = nullptr;
    QPointer<QWidget> FHandOnTo;  // the owned window the activation is to go on to, unless a click keeps it
};

struct TNativeForm : TNativeControl {
    explicit TNativeForm(TForm* form) : TNativeControl(form, new TFormWidget(form)) {}

    QWidget* Client() const override
    {
        auto* widget = static_cast<TFormWidget*>(Widget.data());
        return widget ? widget->Client() : nullptr;
    }
};

namespace {

// With the main form on the task bar, every form after it belongs to it: no taskbar entry of its own,
// always in front of it, hidden with it.
bool OwnedByMainForm()
{
    return Application->MainFormOnTaskBar && Application->MainForm();
}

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
        return graphic && !graphic->Holder && graphic->Host() == widget() && !accessible::IsDecoration(control);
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
        std::vector<TChild> children = Unordered();
        std::stable_sort(children.begin(), children.end(),
                         [](const TChild& a, const TChild& b) { return a.Geometry.y() < b.Geometry.y(); });
        // A line is the first child not yet placed and every later one whose middle lies within its height.
        for (auto line = children.begin(); line != children.end();) {
            const QRect band = line->Geometry;
            auto end = std::find_if(line + 1, children.end(), [&band](const TChild& c) {
                const int middle = c.Geometry.center().y();
                return middle < band.top() || middle > band.bottom();
            });
            std::stable_sort(line, end, [](const TChild& a, const TChild& b) { return a.Geometry.x() < b.Geometry.x(); });
            line = end;
        }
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

const TRegisterClass<TForm> FormClass(nullptr, {}, &accessible::Make<TFormAccessible>);

} // namespace

QWidget* DialogOwner()
{
    // With no window manager there may be no active window at all.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return Application->MainForm() ? WidgetOf(Application->MainForm()) : nullptr;
}

void KeepInView(QWidget* widget)
{
    if (auto* form = dynamic_cast<TFormWidget*>(widget ? widget->window() : nullptr))
        form->KeepInView(widget);
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new TNativeForm(this))
{
    QWidget* widget = WidgetOf(this);
    if (OwnedByMainForm())
        widget->setParent(WidgetOf(Application->MainForm()), Qt::Tool);
    TWinControl::SetVisible(false);
}

TForm::~TForm()
{
    if (LeftActive == this)
        LeftActive = nullptr;
    DestroyComponents();
    Application->FormDestroyed(this);
}

std::string TForm::Caption() const
{
    return WidgetOf(this)->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& Value)
{
    WidgetOf(this)->setWindowTitle(QString::fromStdString(Value));
}

int TForm::ClientWidth() const { return WidgetAs<TFormWidget>(this)->Client()->width(); }
int TForm::ClientHeight() const { return WidgetAs<TFormWidget>(this)->Client()->height(); }

void TForm::SetClientSize(int AWidth, int AHeight)
{
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    WidgetOf(this)->resize(AWidth, AHeight);
}

void TForm::ApplyDesignLayout()
{
    auto* widget = WidgetAs<TFormWidget>(this);
    int width = FClientWidth;
    int height = FClientHeight;
    if (FAutoSize) {
        // Fitted to the union of the controls' rectangles.
        width = 0;
        height = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            const TControl* control = Controls(i);
            width = std::max(width, control->Left() + control->Width());
            height = std::max(height, control->Top() + control->Height());
        }
    }
    // The size never changes: dragging the frame is refused by a fixed size.
    widget->setFixedSize(width, height);

    Qt::WindowFlags flags = widget->windowFlags() & Qt::WindowType_Mask;
    if (FBorderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                 | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (FMaximizable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    widget->setWindowFlags(flags);

    // The tab chain follows TabOrder; controls without one are left out of it.
    std::vector<TWinControl*> chain;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Controls(i)); control && control->TabOrder() >= 0)
            chain.push_back(control);
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(WidgetOf(chain[i - 1]), WidgetOf(chain[i]));
    // At the first activation the focus goes to the first control in the tab order that can take it.
    for (TWinControl* control : chain) {
        QWidget* child = WidgetOf(control);
        if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
            child->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TForm::SetVisible(bool Value)
{
    if (Value == Visible())
        return;
    TWinControl::SetVisible(Value);
    auto* widget = WidgetAs<TFormWidget>(this);
    if (!Value) {
        const bool wasActive = widget->isActiveWindow();
        widget->hide();
        if (wasActive && Application->MainForm() && Application->MainForm() != this)
            WidgetOf(Application->MainForm())->activateWindow();
        return;
    }
    // Before every mapping: window managers drop the taskbar state when a window is unmapped. Elsewhere the
    // window is left to be made when it is shown, as Qt does by itself.
    const bool owned = OwnedByMainForm() && Application->MainForm() != this;
    const bool untitled = widget->windowTitle().isEmpty();
    if (x11::Active() && (owned || untitled)) {
        QWindow* window = widget->PlatformWindow();
        if (owned)
            x11::SkipTaskbarAndPager(window);
        if (untitled)
            x11::ClearName(window);
    }
    if (!FShownBefore) {
        FShownBefore = true;
        widget->Place(FPosition == poScreenCenter, FBorderStyle != bsNone);
    }
    widget->show();
    // Only now: on X, a window made while the program has an icon sends the icon twice, once of its own and
    // once the program's.
    if (FGivesApplicationIcon) {
        FGivesApplicationIcon = false;
        QApplication::setWindowIcon(widget->windowIcon());
    }
    widget->raise();
    widget->activateWindow();
}

bool TForm::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    funnel::Run(this, [this, &Key, Shift](TObject* sender) {
        if (OnKeyDown)
            OnKeyDown(sender, Key, Shift);
    });
    return Key == 0;
}

void TForm::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    QWidget* widget = WidgetOf(this);
    if (Name == "Caption") {
        SetCaption(Value.Text);
    } else if (Name == "ClientWidth") {
        SetClientSize(Value.AsInteger(), FClientHeight);
    } else if (Name == "ClientHeight") {
        SetClientSize(FClientWidth, Value.AsInteger());
    } else if (Name == "KeyPreview") {
        KeyPreview = Value.AsBoolean();
    } else if (Name == "AutoSize") {
        FAutoSize = Value.AsBoolean();
    } else if (Name == "BorderStyle") {
        if (Value.Text != "bsNone" && Value.Text != "bsSizeable")
            throw Exception("Unknown border style " + Value.Text);
        FBorderStyle = Value.Text == "bsNone" ? bsNone : bsSizeable;
    } else if (Name == "BorderIcons") {
        FMaximizable = Value.Has("biMaximize");
    } else if (Name == "Position") {
        if (Value.Text != "poScreenCenter" && Value.Text != "poDesigned")
            throw Exception("Unknown position " + Value.Text);
        FPosition = Value.Text == "poScreenCenter" ? poScreenCenter : poDesigned;
    } else if (Name == "Icon") {
        widget->setWindowIcon(StoredIcon(Value.Items));
        FGivesApplicationIcon = !Application->MainForm();
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

void TForm::LoadDesign(const std::string& ResourceName, const THandlerResolver& Resolve)
{
    ReadDesign(this, ResourceName, Resolve);
    ApplyDesignLayout();
}
