// What the portable classes ask of the widgetset: each control's native side, how a class gets its own,
// and the one way in for the widgetset to what the classes keep to themselves.
#pragma once

#include "platform/controls.h"
#include "platform/sysutils.h"

#include <string>

// A control's native side. The control keeps its state and rules and tells this side each change that
// shows; the widgetset makes the widget, or for a graphic control paints it on its parent's.
struct TNativeControl {
    virtual ~TNativeControl() = default;

    // The control is made and holds this native side; until now it could not be asked anything.
    virtual void Created() {}
    // The control is going away: its native side lets go of what ties the toolkit to it (assistive tools
    // lose a windowed control now), before it leaves its parent.
    virtual void Destroying() {}
    // The size the native side starts with, before any bounds are set.
    virtual void InitialSize(int& /*Width*/, int& /*Height*/) const {}

    // The control's parent, bounds and visibility as the control now has them; Old is what they were.
    virtual void SetParent(TWinControl* Old) = 0;
    virtual void SetBounds(const TRect& Old) = 0;
    virtual void SetShown(bool Value) = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual void SetFont(const TFont& Value) = 0;
    virtual void SetColor(TColor Value) = 0;
    virtual void SetAccessibleName(const std::string& Value) = 0;
    virtual void SetAccessibleDescription(const std::string& Value) = 0;

    // A caption or a text that the user does not edit.
    virtual void SetText(const std::string& /*Value*/) {}
    // A text that the user edits, which only the native side knows.
    virtual std::string GetText() const { return {}; }

    virtual bool Focused() const { return false; }
    virtual void SetFocus() {}
};

// How the widgetset makes the native side of the class T: set once by the class's registration.
template <class T>
inline TNativeControl* (*NativeFactory)(T* Control) = nullptr;

template <class T>
TNativeControl* NewNative(T* Control)
{
    if (!NativeFactory<T>)
        throw Exception("No widgetset makes the native side of this control");
    return NativeFactory<T>(Control);
}

// What more a class asks of its native side than every control does, as the interface TInterface that its
// native side implements beside TNativeControl; looked up once, when the control is made.
template <class TInterface>
TInterface* NativeInterface(const TControl* Control)
{
    auto* native = dynamic_cast<TInterface*>(Control->Native());
    if (!native)
        throw Exception("The widgetset made a native side of the wrong kind for this control");
    return native;
}

// The one way in for the widgetset to what a class keeps to itself: the user's acts it reports, and what
// it may read. Each class that has such entries specialises it beside its native interface.
template <>
struct TWidgetsetAccess<TControl> {
    static void Click(TControl* Control) { Control->Click(); }
    static void SettleSize(const TControl* Control) { Control->SettleSize(); }
    // The bounds as they stand, without having a control that works out its size late do so now.
    static TRect BoundsAsSet(const TControl* Control)
    {
        return Bounds(Control->FLeft, Control->FTop, Control->FWidth, Control->FHeight);
    }
};
