// What Qt does not set on X11 by itself. Each does nothing on platforms without X11.
#pragma once

class QWindow;

namespace x11 {

// How long a window manager may take to pass on the click with which it activated a window, in ms.
constexpr int ClickAwaited = 150;

// Whether the windows are X11 windows.
bool Active();

// Keeps a window off the taskbar and out of pagers. Window managers drop the states when a window is
// unmapped: call it before every mapping.
void SkipTaskbarAndPager(QWindow* window);

// Gives an untitled window an empty name: Qt names it after the application, and task switchers and
// pagers would show that.
void ClearName(QWindow* window);

// Where the window manager activates a window that a modal one blocks, as on a click, the modal window
// comes back to the front active. Once, after the toolkit is up.
void KeepModalActive();

} // namespace x11
