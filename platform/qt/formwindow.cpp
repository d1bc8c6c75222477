// A form's window: placement, the work-area fit and the scrolling client, key preview, and the activation
// handed back to an owned window.
#include "formwindow.h"

#include "formaccessible.h"
#include "graphic.h"
#include "keys.h"
#include "native.h"
#include "native_forms.h"
#include "x11.h"

#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {
// The form that was active when the program last gave the activation up to another program, until a form
// of the program is active again.
const TForm* LeftActive = nullptr;
} // namespace

TFormClient::TFormClient(TForm* form) : FForm(form)
{
    graphic::MakeHost(this);
    // Its own accessible interface, under which the graphic controls painted on it are found.
    form_accessible::InstallClientFactory();
}

bool TFormClient::event(QEvent* event)
{
    return graphic::HostEvent(FForm, this, event, QWidget::event(event));
}

TFormWidget::TFormWidget(TForm* form) : FForm(form)
{
    graphic::MakeHost(this);
    // A key goes to the window before the window hands it to the focused widget; only the application
    // sees it there, whichever platform window the widget has at the time.
    qApp->installEventFilter(this);
}

TFormWidget::~TFormWidget()
{
    if (LeftActive == FForm)
        LeftActive = nullptr;
}

QWidget* TFormWidget::Client() const
{
    return FScroll ? FScroll->widget() : const_cast<TFormWidget*>(this);
}

void TFormWidget::KeepInView(QWidget* widget)
{
    if (FScroll && FScroll->widget()->isAncestorOf(widget))
        FScroll->ensureWidgetVisible(widget);
}

void TFormWidget::Place(bool centred, bool framed)
{
    FCentred = centred;
    FFrameAwaited = framed;
    FitWorkArea();
    if (FCentred)
        Centre();
}

bool TFormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FForm->KeyPreview && watched == windowHandle())
        return PreviewKey(*static_cast<QKeyEvent*>(event));
    // A click that activated the window keeps the activation here.
    if (event->type() == QEvent::MouseButtonPress && watched == windowHandle())
        FHandOnTo = nullptr;
    return false;
}

void TFormWidget::closeEvent(QCloseEvent* event)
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

void TFormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A frame that Qt draws itself, as on Wayland, offers maximising whatever the flags say: undone.
    // Window managers grant a full-screen request from a task bar or a window menu whatever size the
    // window keeps: undone too, as no form can be resized.
    Qt::WindowStates undone = Qt::WindowFullScreen;
    if (!FMaximizable)
        undone |= Qt::WindowMaximized;
    if (windowState() & undone)
        setWindowState(windowState() & ~undone);
}

void TFormWidget::showEvent(QShowEvent* event)
{
    graphic::Showing(FForm);
    QWidget::showEvent(event);
}

bool TFormWidget::event(QEvent* event)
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

const QScreen* TFormWidget::Screen() const
{
    return screen() ? screen() : QGuiApplication::primaryScreen();
}

// Coming back from another program to this window, the program comes back to its window that was active,
// if this one owns it and it is still shown: a window without a taskbar entry of its own is not listed by
// task switchers, and could not be reached by the keyboard again. A click on this window keeps the
// activation here; the window manager passes the click on only after it has moved the activation, so it
// is waited for a moment.
void TFormWidget::Activated(const TForm* before)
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

// Whether the form took the key. Only letters and digits are offered, as their upper-case characters.
bool TFormWidget::PreviewKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.isAutoRepeat())
        return key == FTakenKey;
    FTakenKey = 0;
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
        return false;
    const keys::TKey pressed = keys::Of(event);
    if (!TWidgetsetAccess<TForm>::KeyDown(FForm, pressed.Key, pressed.Shift))
        return false;
    FTakenKey = key;
    return true;
}

// Centres the frame on the work area, its top-left corner kept inside it so that a window larger than the
// area still shows its title bar.
void TFormWidget::Centre()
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
void TFormWidget::FitWorkArea()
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

void TFormWidget::ScrollClient(QSize size)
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
