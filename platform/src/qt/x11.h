// What Qt does not set on X11 by itself.
#pragma once

class QWidget;

namespace x11 {

// Keeps a window off the taskbar; does nothing on platforms without X11.
void SkipTaskbar(QWidget* window);

} // namespace x11
