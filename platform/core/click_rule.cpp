// The click rule of the one mouse.
#include "click_rule.h"

void TClickRule::Pressing()
{
    FArmed = nullptr;
    // The press now ending becomes the previous one that DoubleClick compares against. The arm is
    // dropped, so a press of another button between a left press and its release leaves that
    // release clicking nothing.
    FPrevious = FPressed;
    FPressed = nullptr;
}

void TClickRule::Press(TTarget Target)
{
    FArmed = Target;
    FPressed = Target;
}

void TClickRule::DoubleClick(TTarget Target)
{
    // A first press on A, then a double-click press on A, arms nothing; after a first press on A,
    // a double-click press on B arms B.
    FArmed = Target && Target == FPrevious ? nullptr : Target;
    FPressed = Target;
}

TClickRule::TTarget TClickRule::Release(TTarget Target, bool Over)
{
    // A click needs the same target that was armed, and the pointer still over it.
    const TTarget clicked = Target && Target == FArmed && Over ? Target : nullptr;
    FArmed = nullptr;
    return clicked;
}

void TClickRule::Lost()
{
    FArmed = nullptr;
    FPressed = nullptr;
    FPrevious = nullptr;
}

void TClickRule::Forget(TTarget Target)
{
    if (FArmed == Target)
        FArmed = nullptr;
    if (FPressed == Target)
        FPressed = nullptr;
    if (FPrevious == Target)
        FPrevious = nullptr;
}
