// The design reader: every malformed text gives its line and what is wrong, and reading a design into
// components refuses what no registered class knows.
#include "design.h"
#include "platform/designs.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Gives the reader's error message, or a fixed marker when the text parses, so each case compares
// a single string.
std::string FailureOf(const std::string& text)
{
    try {
        ParseDesign(text);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(read without error)";
}

TEST(DesignReader, EachMalformedTextGivesItsLineAndReason)
{
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"", "Design line 0: a design starts with \"object Name: TClass\""},
        {"Caption = 'x'\n", "Design line 1: a design starts with \"object Name: TClass\""},
        {"object Form1 TForm1\nend\n", "Design line 1: expected \"object Name: TClass\""},
        {"object Form1: TForm1\n  Caption 'x'\nend\n", "Design line 2: expected \"Property = Value\""},
        {"object Form1: TForm1\n  Caption =\nend\n", "Design line 2: missing value"},
        {"object Form1: TForm1\n  Caption = 'x\nend\n", "Design line 2: unterminated text"},
        {"object Form1: TForm1\n  Caption = 'x' y\nend\n", "Design line 2: text after the closing quote"},
        {"object Form1: TForm1\n  Items = ('a' b)\nend\n", "Design line 2: a list holds quoted texts"},
        {"object Form1: TForm1\n  Items = ('a'\nend\n", "Design line 2: a list holds quoted texts"},
        {"object Form1: TForm1\n  Icons = [a, b\nend\n", "Design line 2: unterminated set"},
        {"object Form1: TForm1\n  object Button1: TButton\n  end\n", "Design line 3: missing \"end\" of Form1"},
        {"object Form1: TForm1\nend\nend\n", "Design line 3: text after the end of the design"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf(c.Text), c.Message) << c.Text;
}

// A "#" line is skipped, and a doubled quote inside a text reads as one quote. Numbers, sets and
// lists each land in their own part of the value. Form1 has four properties, in the order written,
// because the child's OnClick-style line is kept in the child's own Properties.
TEST(DesignReader, ReadsValuesOfEveryKind)
{
    const TDesignObject design = ParseDesign("# a comment\n"
                                             "object Form1: TForm1\n"
                                             "  Caption = 'it''s'\n"
                                             "  Bounds = 1, 2, 3, 4\n"
                                             "  Icons = [biSystemMenu, biMinimize]\n"
                                             "  Items = ('a' 'b c')\n"
                                             "  object Button1: TButton\n"
                                             "    OnClick = Button1Click\n"
                                             "  end\n"
                                             "end\n");
    EXPECT_EQ(design.Name, "Form1");
    EXPECT_EQ(design.ClassName, "TForm1");
    ASSERT_EQ(design.Properties.size(), 4u);
    EXPECT_EQ(design.Properties[0].second.Text, "it's");
    EXPECT_EQ(design.Properties[1].second.AsIntegers(4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(design.Properties[2].second.Has("biMinimize"));
    EXPECT_FALSE(design.Properties[2].second.Has("biMaximize"));
    EXPECT_EQ(design.Properties[3].second.Items, (std::vector<std::string>{"a", "b c"}));
    ASSERT_EQ(design.Children.size(), 1u);
    EXPECT_EQ(design.Children[0].Properties[0].second.Text, "Button1Click");
}

// AsInteger refuses trailing characters, empty text and a number too large for int. AsBoolean
// takes only "True" or "False", exactly as written. AsIntegers(4) refuses three items, and for a
// bad item it names that item, not the whole value.
TEST(DesignValues, RefuseWhatTheyAreNot)
{
    const struct {
        TDesignValue Value;
        std::function<void(const TDesignValue&)> Read;
        const char* Message;
    } cases[] = {
        {{"12x", {}}, [](const TDesignValue& v) { v.AsInteger(); }, "Design value \"12x\" is not a number"},
        {{"", {}}, [](const TDesignValue& v) { v.AsInteger(); }, "Design value \"\" is not a number"},
        {{"99999999999", {}}, [](const TDesignValue& v) { v.AsInteger(); }, "Design value \"99999999999\" is not a number"},
        {{"true", {}}, [](const TDesignValue& v) { v.AsBoolean(); }, "Design value \"true\" is neither True nor False"},
        {{"", {"1", "2", "3"}}, [](const TDesignValue& v) { v.AsIntegers(4); }, "Design value \"\" does not hold 4 numbers"},
        {{"", {"1", "x", "3", "4"}}, [](const TDesignValue& v) { v.AsIntegers(4); }, "Design value \"x\" is not a number"},
    };
    for (const auto& c : cases) {
        try {
            c.Read(c.Value);
            ADD_FAILURE() << c.Message << ": read without error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

// A component class of the test's own, as a control's back-end file registers one.
class TProbe : public TComponent {
public:
    using TComponent::TComponent;
    TNotifyEvent OnPoke;
    TComponent* ParentSet = nullptr;
    std::vector<std::string> Properties;
    // Records the parent the reader gives, so the test can check the child was placed under the
    // root.
    void SetParentComponent(TComponent* Parent) override { ParentSet = Parent; }
    // "Label" is accepted here and anything else goes to TComponent, which refuses what it does
    // not know. A refused property throws before it is recorded; every accepted one has its text
    // appended.
    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override
    {
        if (Name != "Label")
            TComponent::SetDesignProperty(Name, Value);
        Properties.push_back(Value.Text);
    }
};

// Registers TProbe with OnPoke as its one design event, so a design may name OnPoke and no other
// event for it.
const bool Registered = (RegisterComponentClass(ComponentClass<TProbe>("TProbe", {DesignEvent<&TProbe::OnPoke>("OnPoke")})), true);

// The good design sets a Label on both root and child and binds the child's OnPoke; each of the
// others breaks exactly one thing for the refusal test.
const char kGood[] = "object Root: TProbe\n  Label = 'root'\n  object Probe1: TProbe\n    Label = 'one'\n"
                     "    OnPoke = Poked\n  end\nend\n";
const char kUnknownClass[] = "object Root: TProbe\n  object Thing1: TThing\n  end\nend\n";
const char kUnknownEvent[] = "object Root: TProbe\n  object Probe1: TProbe\n    OnClick = Poked\n  end\nend\n";
const char kUnknownProperty[] = "object Root: TProbe\n  object Probe1: TProbe\n    Colour = 'red'\n  end\nend\n";
const char kUnknownHandler[] = "object Root: TProbe\n  object Probe1: TProbe\n    OnPoke = Other\n  end\nend\n";
const TResourceRegistration kResources[] = {
    {"good.design", reinterpret_cast<const unsigned char*>(kGood), sizeof kGood - 1},
    {"class.design", reinterpret_cast<const unsigned char*>(kUnknownClass), sizeof kUnknownClass - 1},
    {"event.design", reinterpret_cast<const unsigned char*>(kUnknownEvent), sizeof kUnknownEvent - 1},
    {"property.design", reinterpret_cast<const unsigned char*>(kUnknownProperty), sizeof kUnknownProperty - 1},
    {"handler.design", reinterpret_cast<const unsigned char*>(kUnknownHandler), sizeof kUnknownHandler - 1},
};

// Only "Poked" resolves, to a handler that counts into pokes; any other name throws the message
// handler.design expects. pokes is held by reference and must outlive the handler.
THandlerResolver Resolver(int& pokes)
{
    return [&pokes](const std::string& name) -> TNotifyEvent {
        if (name != "Poked")
            throw Exception("The design names an unknown handler \"" + name + "\"");
        return [&pokes](TObject*) { ++pokes; };
    };
}

// Reading names the root, gives each component its own properties, and makes the child under the
// root. It then binds the child's event through the resolver.
TEST(DesignBinding, MakesNamesPlacesAndBindsEachChild)
{
    ASSERT_TRUE(Registered);
    int pokes = 0;
    TProbe root(nullptr);
    ReadDesign(&root, "good.design", Resolver(pokes));
    EXPECT_EQ(root.Name(), "Root");
    // Only "root": the child's Label went to the child, not to the root.
    EXPECT_EQ(root.Properties, (std::vector<std::string>{"root"}));
    auto* child = dynamic_cast<TProbe*>(root.FindComponent("Probe1"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ParentSet, &root);
    EXPECT_EQ(child->Properties, (std::vector<std::string>{"one"}));
    ASSERT_TRUE(child->OnPoke);
    child->OnPoke(child);
    EXPECT_EQ(pokes, 1);
}

// Each case names one thing nothing registered knows: a class, an event, a property, a handler or
// a resource. The message names it.
TEST(DesignBinding, RefusesWhatNoClassKnows)
{
    const struct {
        const char* Resource;
        const char* Message;
    } cases[] = {
        {"class.design", "The design names an unknown class TThing"},
        {"event.design", "Unknown event OnClick of Probe1"},
        {"property.design", "Unknown property Colour of Probe1"},
        {"handler.design", "The design names an unknown handler \"Other\""},
        {"missing.design", "Resource \"missing.design\" is not stored with the program"},
    };
    for (const auto& c : cases) {
        // A fresh root and counter per case, so a partly read earlier design cannot affect the
        // next.
        int pokes = 0;
        TProbe root(nullptr);
        try {
            ReadDesign(&root, c.Resource, Resolver(pokes));
            ADD_FAILURE() << c.Resource << ": read without error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Message) << c.Resource;
        }
    }
}

} // namespace
