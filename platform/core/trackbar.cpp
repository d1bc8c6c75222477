// TTrackBar: a slider that reports the user's every scroll step.
#include "platform/comctrls.h"

#include "funnel.h"
#include "native_comctrls.h"

#include <algorithm>

TTrackBar::TTrackBar(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeTrackBar(NativeInterface<TTrackBarNative>(this))
{
}

int TTrackBar::Position() const
{
    return FNativeTrackBar->GetPosition();
}

void TTrackBar::SetPosition(int Value)
{
    // A change by the program reports only when it moved the position.
    const int before = Position();
    if (Value == before)
        return;
    FNativeTrackBar->SetPosition(Value);
    if (Position() != before)
        Change();
}

int TTrackBar::Min() const
{
    return FNativeTrackBar->GetMin();
}

int TTrackBar::Max() const
{
    return FNativeTrackBar->GetMax();
}

void TTrackBar::SetRange(int AMin, int AMax)
{
    if (AMin == Min() && AMax == Max())
        return;
    // A range that no longer holds the position moves it, which reports like any change by the program.
    const int before = Position();
    FNativeTrackBar->SetRange(AMin, AMax);
    if (Position() != before)
        Change();
}

void TTrackBar::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Min")
        SetRange(Value.AsInteger(), std::max(Value.AsInteger(), Max()));
    else if (Name == "Max")
        SetRange(std::min(Min(), Value.AsInteger()), Value.AsInteger());
    else if (Name == "Position")
        SetPosition(Value.AsInteger());
    else
        TWinControl::SetDesignProperty(Name, Value);
}

void TTrackBar::Change()
{
    funnel::Run(this, OnChange);
}
