// How a class of the layer joins the widgetset: one registration in its own back-end file gives the name
// designs know it by, how it is made, the design events it binds and the accessible interface of its
// widget.
#pragma once

#include "accessible.h"

#include "platform/designs.h"

#include <vector>

template <class T>
class TRegisterClass {
public:
    // DesignName null: designs never name the class (a form is made by the program). Accessible null:
    // Qt's own interface for the widget serves.
    TRegisterClass(const char* DesignName, std::vector<TDesignEvent> Events,
                   accessible::TFactory Accessible = nullptr)
    {
        if (DesignName)
            RegisterComponentClass(ComponentClass<T>(DesignName, std::move(Events)));
        if (Accessible)
            accessible::RegisterInterface(
                [](const TControl* control) { return dynamic_cast<const T*>(control) != nullptr; }, Accessible);
    }
};
