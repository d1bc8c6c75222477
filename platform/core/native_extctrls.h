// What the picture controls and panels ask of their native sides beyond every control's, and the
// widgetset's way in to them.
#pragma once

#include "native_control.h"

#include "platform/extctrls.h"

namespace picture_readers {
struct TPixels;
}

struct TImageNative {
    virtual ~TImageNative() = default;
    // The picture now holds Pixels (null: none); the picture keeps them alive until it changes again.
    virtual void PictureChanged(const picture_readers::TPixels* Pixels) = 0;
    // What the program's query says of the state may have changed.
    virtual void StateChanged() = 0;
};

template <>
struct TWidgetsetAccess<TImage> {
    // The window the picture lies on is about to be shown for the first time.
    static void LoadStoredPicture(TImage* Image) { Image->LoadStoredPicture(); }
};

struct TPictureGridNative {
    virtual ~TPictureGridNative() = default;
    // The cursor left the cell Old for the grid's cursor cell.
    virtual void CursorMoved(int Old) = 0;
    // The grid is going: its widget may still hear of the focus leaving, but not ask the grid.
    virtual void GridGone() = 0;
};

struct TPanelNative {
    virtual ~TPanelNative() = default;
    virtual void SetTabStop(bool Value) = 0;
};
