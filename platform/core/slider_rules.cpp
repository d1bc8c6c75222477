// A slider's rules for the keyboard and for its change reports.
#include "slider_rules.h"

#include "platform/keys.h"

#include <utility>

// Only the four vertical keys take a step here. Left, Right, Home and End give None, though
// KeyRelease still reports their release.
TSliderStep SliderKeyStep(std::uint16_t Key)
{
    switch (Key) {
    case VK_UP:
        return TSliderStep::LineUp;
    case VK_DOWN:
        return TSliderStep::LineDown;
    case VK_PRIOR:
        return TSliderStep::PageUp;
    case VK_NEXT:
        return TSliderStep::PageDown;
    default:
        return TSliderStep::None;
    }
}

bool TSliderReport::Press(bool Acted, bool Taken)
{
    // Each press replaces the one held, so a press the slider did not take clears one left
    // standing.
    FPressed = Taken;
    return Acted;
}

bool TSliderReport::Move(bool Acted, bool Dragging)
{
    return Acted || Dragging;
}

bool TSliderReport::Release(bool Acted)
{
    // A release that acted reports anyway, and leaves the press standing.
    return Acted || std::exchange(FPressed, false);
}

bool TSliderReport::KeyRelease(bool Acted, std::uint16_t Key, bool AutoRepeat)
{
    if (Acted)
        return true;
    // A repeated release of a moving key reports only where the slider acted.
    if (AutoRepeat)
        return false;
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

bool TSliderReport::Hide(bool Acted)
{
    // Clearing the held press keeps a later release, which no taken press began, from reporting
    // unless it acted.
    FPressed = false;
    return Acted;
}
