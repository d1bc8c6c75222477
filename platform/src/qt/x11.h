// What Qt does not set on X11 by itself.
#pragma once

class QWindow;

namespace x11 {

// Keeps a window off the taskbar; does nothing on platforms without X11.
void SkipTaskbar(QWindow* window);

} // namespace x11
