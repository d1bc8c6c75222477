// What Qt leaves out on X11, done through xcb.
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace x11 {
namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool ListHolds(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t atom)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        found = std::find(atoms, atoms + reply->value_len, atom) != atoms + reply->value_len;
    }
    std::free(reply);
    return found;
}

// Asks the window manager to activate a window, as the user's own request: it answers the user's click on
// a window that cannot take it. An application's request is not enough for some window managers, which
// take a request for the window they last meant to activate themselves as done.
void RequestActivation(QWindow* window, xcb_window_t active)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // a request of the user's
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = active;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// A window that a modal one blocks takes no input, yet some window managers activate it on a click, and
// refuse what Qt then asks for at once, the modal window active again. It is asked for once more when the
// click has come.
class TModalKeeper : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        QWindow* modal = QGuiApplication::modalWindow();
        if (!Shown(modal) || focus->detail == XCB_NOTIFY_DETAIL_POINTER || !Blocked(focus->event, modal))
            return false;
        const xcb_window_t clicked = focus->event;
        QTimer::singleShot(ClickAwaited, modal, [modal, clicked] {
            if (QGuiApplication::modalWindow() == modal && Shown(modal))
                RequestActivation(modal, clicked);
        });
        return false;
    }

private:
    // A modal dialog that runs the desktop's own dialog in its stead has no window of its own on the screen.
    static bool Shown(const QWindow* window) { return window && window->handle() && window->isVisible(); }

    // Whether the window of this id is one of ours that the modal window blocks.
    static bool Blocked(xcb_window_t id, const QWindow* modal)
    {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (const QWindow* window : windows) {
            if (!window->handle() || window->winId() != id)
                continue;
            for (const QWindow* owner = window; owner; owner = owner->transientParent())
                if (owner == modal)
                    return false;
            return true;
        }
        return false;
    }
};

} // namespace

bool Active()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void SkipTaskbarAndPager(QWindow* window)
{
    xcb_connection_t* connection = window && Active() ? Connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    if (state == XCB_ATOM_NONE)
        return;
    // Some window managers add the pager state themselves with the taskbar one; others leave it out.
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = Atom(connection, name);
        if (skip == XCB_ATOM_NONE || ListHolds(connection, id, state, skip))
            continue;
        // Qt merges its own states into what is already on an unmapped window, so this survives the show.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    }
    xcb_flush(connection);
}

void ClearName(QWindow* window)
{
    xcb_connection_t* connection = window && Active() ? Connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), name, utf8,
                        8, 0, "");
    xcb_flush(connection);
}

void KeepModalActive()
{
    // Kept to the end, as the application is.
    if (Active())
        qApp->installNativeEventFilter(new TModalKeeper);
}

} // namespace x11
