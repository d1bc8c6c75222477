// How a windowed control hosts its graphic children: it paints them and routes the mouse to them.
#pragma once

class QEvent;
class QWidget;
class TWinControl;

namespace graphic {

// A widget that hosts graphic controls paints its background itself, leaving out what opaque pictures
// cover.
void MakeHost(QWidget* Host);

// For a widget made a host, on which Parent's graphic children are painted: paints its background and
// them, and takes the mouse events that reach the widget itself, which no windowed child took. Call from
// the host's event() with the result of the base class; returns what event() is to return.
bool HostEvent(TWinControl* Parent, QWidget* Host, QEvent* Event, bool Handled);

// Tells Parent's graphic children that their window is about to be shown.
void Showing(TWinControl* Parent);

} // namespace graphic
