// What Qt does not set on X11 by itself. Each does nothing on platforms without X11.
#pragma once

class QWindow;

namespace x11 {

// Whether the windows are X11 windows.
bool Active();

// Keeps a window off the taskbar and out of pagers. Window managers drop the states when a window is
// unmapped: call it before every mapping.
void SkipTaskbarAndPager(QWindow* window);

// Gives an untitled window an empty name: Qt names it after the application, and task switchers and
// pagers would show that.
void ClearName(QWindow* window);

} // namespace x11
