// The bare window the start-up is measured against: the main window's size and bottom-bar controls in
// plain Qt widgets, with no pictures.
#pragma once

class QWidget;

// Needs the QApplication; the window is not shown yet.
QWidget* CreateBareWindow();
