// How a class of the layer joins the widgetset: one registration in its own back-end file gives the name
// designs know it by, the native side it is made with, the design events it binds, the accessible
// interface of its widget and which of its controls are decoration.
#pragma once

#include "accessible.h"
#include "native_control.h"

#include "platform/designs.h"

#include <type_traits>
#include <vector>

// TNative: the class of the native side its controls are made with; none for a class without one.
template <class T, class TNative = void>
class TRegisterClass {
public:
    // DesignName null: designs never name the class (a form is made by the program). Accessible null:
    // Qt's own interface for the widget serves.
    TRegisterClass(const char* DesignName, std::vector<TDesignEvent> Events,
                   accessible::TFactory Accessible = nullptr, accessible::TDecoration Decoration = nullptr)
    {
        if constexpr (!std::is_void_v<TNative>)
            NativeFactory<T> = [](T* control) -> TNativeControl* { return new TNative(control); };
        if (DesignName)
            RegisterComponentClass(ComponentClass<T>(DesignName, std::move(Events)));
        if (Accessible)
            accessible::RegisterInterface(
                [](const TControl* control) { return dynamic_cast<const T*>(control) != nullptr; }, Accessible,
                Decoration);
    }
};
