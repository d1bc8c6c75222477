// What the status bar and the slider ask of their native sides beyond every control's, and the
// widgetset's way in to them.
#pragma once

#include "native_control.h"

#include "platform/comctrls.h"

struct TStatusBarNative {
    virtual ~TStatusBarNative() = default;
    virtual void AddPanel(int Width) = 0;
    // Every text set is told to assistive tools, the same one again too.
    virtual void SetPanelText(int Index, const std::string& Value) = 0;
};

struct TTrackBarNative {
    virtual ~TTrackBarNative() = default;
    // The position and range are the native side's: the user moves the slider.
    virtual int GetPosition() const = 0;
    virtual void SetPosition(int Value) = 0;
    virtual int GetMin() const = 0;
    virtual int GetMax() const = 0;
    virtual void SetRange(int AMin, int AMax) = 0;
};

template <>
struct TWidgetsetAccess<TTrackBar> {
    // A scroll report of the user's.
    static void Change(TTrackBar* TrackBar) { TrackBar->Change(); }
};
