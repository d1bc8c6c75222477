// What Qt does not set on X11 by itself.
#pragma once

class QWindow;

namespace x11 {

// Whether the windows are X11 windows.
bool Active();

// Keeps a window off the taskbar; does nothing on platforms without X11.
void SkipTaskbar(QWindow* window);

} // namespace x11
