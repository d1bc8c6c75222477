// Design values, the classes designs may name, and reading a stored design into components.
#include "platform/designs.h"

#include "design.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <map>
#include <stdexcept>

int TDesignValue::AsInteger() const
{
    std::size_t used = 0;
    int number = 0;
    try {
        // stoi raises for text with no number and for text out of range of int; both are turned
        // into the same error below. For example, "12px" stops after 2 of 4 characters and raises.
        number = std::stoi(Text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (Text.empty() || used != Text.size())
        throw Exception("Design value \"" + Text + "\" is not a number");
    return number;
}

bool TDesignValue::AsBoolean() const
{
    // Only these exact spellings are accepted.
    if (Text == "True")
        return true;
    if (Text == "False")
        return false;
    throw Exception("Design value \"" + Text + "\" is neither True nor False");
}

bool TDesignValue::Has(const std::string& Member) const
{
    return std::find(Items.begin(), Items.end(), Member) != Items.end();
}

std::vector<int> TDesignValue::AsIntegers(std::size_t Count) const
{
    if (Items.size() != Count)
        throw Exception("Design value \"" + Text + "\" does not hold " + std::to_string(Count) + " numbers");
    std::vector<int> numbers;
    // Each item goes through AsInteger, so the same rules apply to every number.
    TDesignValue part;
    for (const std::string& item : Items) {
        part.Text = item;
        numbers.push_back(part.AsInteger());
    }
    return numbers;
}

// By default a component takes no parent from a design.
void TComponent::SetParentComponent(TComponent* /*Parent*/) {}

void TComponent::SetDesignProperty(const std::string& Name, const TDesignValue& /*Value*/)
{
    // The base class knows no property, so any name that reaches it raises.
    throw Exception("Unknown property " + Name + " of " + this->Name());
}

namespace {

std::map<std::string, TComponentClass>& Classes()
{
    // The map is built on first use, so it exists whenever RegisterComponentClass is first called.
    static std::map<std::string, TComponentClass> classes;
    return classes;
}

void BindEvent(TComponent* component, const TComponentClass& type, const std::string& name, TNotifyEvent handler)
{
    // Only events listed for the component's own registered class can be bound.
    for (const TDesignEvent& event : type.Events)
        if (name == event.Name) {
            event.Bind(component, std::move(handler));
            return;
        }
    throw Exception("Unknown event " + name + " of " + component->Name());
}

} // namespace

void RegisterComponentClass(TComponentClass Class)
{
    std::string name = Class.Name;
    // The name is copied before Class is moved from. Registering the same name again replaces the
    // earlier class.
    Classes().insert_or_assign(std::move(name), std::move(Class));
}

const TComponentClass& FindComponentClass(const std::string& Name)
{
    const auto found = Classes().find(Name);
    if (found == Classes().end())
        throw Exception("The design names an unknown class " + Name);
    return found->second;
}

void ReadDesign(TComponent* Root, const std::string& ResourceName, const THandlerResolver& Resolve)
{
    const TResourceData resource = FindResource(ResourceName);
    const TDesignObject design =
        ParseDesign(std::string(reinterpret_cast<const char*>(resource.Data), resource.Size));
    Root->SetName(design.Name);
    for (const auto& [name, value] : design.Properties)
        Root->SetDesignProperty(name, value);
    // Each child is created with Root as its owner.
    for (const TDesignObject& child : design.Children) {
        const TComponentClass& type = FindComponentClass(child.ClassName);
        TComponent* component = type.Create(Root);
        // Name and parent are set before any property, so errors from SetDesignProperty already
        // carry the component's name.
        component->SetName(child.Name);
        component->SetParentComponent(Root);
        for (const auto& [name, value] : child.Properties) {
            // Properties starting with "On" are events; the value's text is resolved to a handler,
            // for example OnClick = Button1Click resolves "Button1Click".
            if (name.rfind("On", 0) == 0)
                BindEvent(component, type, name, Resolve(value.Text));
            else
                component->SetDesignProperty(name, value);
        }
    }
}
