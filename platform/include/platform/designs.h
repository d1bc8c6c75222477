// Stored designs: the values they give, the component classes they may name, and reading one into a
// component and the components it owns.
#pragma once

#include "platform/classes.h"

#include <functional>
#include <string>
#include <vector>

// A property value as a design gives it: a number, a quoted text, an identifier, a set or a list.
struct TDesignValue {
    std::string Text;               // the number, text or identifier
    std::vector<std::string> Items; // the members of [a, b] or the texts of ('a' 'b')
    int AsInteger() const;
    bool AsBoolean() const;
    // Whether the set holds the member.
    bool Has(const std::string& Member) const;
    // The set's members as numbers; raises unless there are Count of them.
    std::vector<int> AsIntegers(std::size_t Count) const;
};

// Finds a form's method by the name a design gives for an event.
using THandlerResolver = std::function<TNotifyEvent(const std::string& Name)>;

// An event a design may bind on a class: its name and how a handler is stored into the component.
struct TDesignEvent {
    const char* Name;
    void (*Bind)(TComponent* Component, TNotifyEvent Handler);
};

// The event Member of the class that declares it, bound under Name.
template <class TClass>
struct TEventMember;
template <class TClass>
struct TEventMember<TNotifyEvent TClass::*> {
    using Class = TClass;
};
template <auto Member>
TDesignEvent DesignEvent(const char* Name)
{
    using TClass = typename TEventMember<decltype(Member)>::Class;
    return {Name, [](TComponent* component, TNotifyEvent handler) {
                static_cast<TClass*>(component)->*Member = std::move(handler);
            }};
}

// A class that designs may name: how it is made and the events it binds.
struct TComponentClass {
    std::string Name;
    TComponent* (*Create)(TComponent* Owner);
    std::vector<TDesignEvent> Events;
};

template <class T>
TComponent* CreateComponent(TComponent* Owner)
{
    return new T(Owner);
}

template <class T>
TComponentClass ComponentClass(const char* Name, std::vector<TDesignEvent> Events = {})
{
    return {Name, &CreateComponent<T>, std::move(Events)};
}

// Makes the class known to designs; called once per class, before the first design is read.
void RegisterComponentClass(TComponentClass Class);
// Raises for a name no class was registered under.
const TComponentClass& FindComponentClass(const std::string& Name);

// Reads the stored design named ResourceName into Root: its own properties, then each child made, named,
// put on Root as parent and given its properties and events, in the design's order.
void ReadDesign(TComponent* Root, const std::string& ResourceName, const THandlerResolver& Resolve);
