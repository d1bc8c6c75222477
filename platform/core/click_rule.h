// The click rule of the one mouse: a left press and a left release over the same control make a click.
#pragma once

// Controls are named by any address that stands for them; null is "nothing that clicks". A widgetset
// tells the rule of every press as it comes into the program, then where a left press or release went.
class TClickRule {
public:
    using TTarget = const void*;

    // Any press has come into the program, whatever button, wherever it is going: it ends the press before.
    void Pressing();
    // A left press reached Target: it arms Target.
    void Press(TTarget Target);
    // A left press reached Target as the second of a double click: only on the control that took the
    // first press does it arm nothing. Controls are windows of their own, and no double click spans two.
    void DoubleClick(TTarget Target);
    // A left release reached Target, over it or not; returns the control it clicks, or null.
    TTarget Release(TTarget Target, bool Over);
    // The release will not come where the press went: a modal window, a grab, the pointer gone with no
    // button down.
    void Lost();
    // Target is going away.
    void Forget(TTarget Target);

    TTarget Armed() const { return FArmed; }

private:
    TTarget FArmed = nullptr;
    TTarget FPressed = nullptr;   // what the press now under way reached
    TTarget FPrevious = nullptr;  // what the press before it reached
};
