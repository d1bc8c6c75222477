// A slider's rules for the keyboard and for which of the user's acts report a change.
#pragma once

#include <cstdint>

// A step of a slider's value, named as scroll codes name them: LineUp and PageUp lower the value, LineDown
// and PageDown raise it.
enum class TSliderStep { None, LineUp, LineDown, PageUp, PageDown };

// The step a key takes: Down and Page Down raise the value, Up and Page Up lower it, as on a slider whose
// least value is at the top. None for every other key, which the toolkit handles as it does.
TSliderStep SliderKeyStep(std::uint16_t Key);

// Which acts of the user's report a change: every action the slider takes for them (a step, a page, a
// move), each step of a drag even where it leaves the value, the release that ends a drag or a click on
// the track, and the release of a key that moves the slider, though not the releases auto-repeat sends.
// The widgetset tells it each event once the slider has handled it, with whether the slider acted.
class TSliderReport {
public:
    // A left press, single or double; Taken where the slider took it (a drag or a click on the track).
    bool Press(bool Acted, bool Taken);
    bool Move(bool Acted, bool Dragging);
    bool Release(bool Acted);
    bool KeyRelease(bool Acted, std::uint16_t Key, bool AutoRepeat);
    // The slider is hidden: it will never see the release of the press it holds.
    bool Hide(bool Acted);
    // Anything else.
    bool Other(bool Acted) const { return Acted; }

private:
    bool FPressed = false;  // a press the slider took awaits its release
};
