// What forms and the application ask of the widgetset beyond every control's, and its way in to them.
#pragma once

#include "native_control.h"

#include "platform/forms.h"

#include <string>
#include <vector>

struct TFormNative {
    virtual ~TFormNative() = default;
    // The client area's size; it may scroll inside a window lower than it.
    virtual void SetClientSize(int Width, int Height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The stored pictures of the window's icon, in the sizes they have.
    virtual void SetIcon(const std::vector<std::string>& Pictures) = 0;
    // The design is read: the window's client size is fixed at Width x Height, it gets the frame the
    // border style and the maximise button ask for, and Tab goes through Chain in its order.
    virtual void ApplyLayout(int Width, int Height, TBorderStyle BorderStyle, bool Maximizable,
                             const std::vector<TWinControl*>& Chain) = 0;
    // First: placed on the work area first, centred if Centred, again once a frame is added if Framed.
    // GivesIcon: its icon becomes every window's.
    virtual void ShowWindow(bool First, bool Centred, bool Framed, bool GivesIcon) = 0;
    virtual void HideWindow() = 0;
};

template <>
struct TWidgetsetAccess<TForm> {
    // A key pressed in the window, before the focused control has it; whether the form took it.
    static bool KeyDown(TForm* Form, std::uint16_t Key, TShiftState Shift) { return Form->KeyDown(Key, Shift); }
};

// The toolkit under the application object.
struct TApplicationNative {
    virtual ~TApplicationNative() = default;
    // Brings the toolkit up; raises when no display can be opened.
    virtual void Initialize() = 0;
    virtual bool Started() const = 0;
    // Runs the event loop until Terminate.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // The running executable's file name, as the system has it.
    virtual std::string ExecutableFileName() const = 0;
    // A grab left behind would keep every later click on the widget that held it.
    virtual void ReleaseMouse() = 0;
    virtual void ShowError(const std::string& Caption, const std::string& Text) = 0;
};

// Set once by the widgetset's registration.
inline TApplicationNative* (*ApplicationNativeFactory)() = nullptr;
