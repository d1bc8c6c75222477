// The click rule of the one mouse, as sequences of what reaches it.
#include "click_rule.h"

#include <sstream>
#include <string>
#include <gtest/gtest.h>

namespace {

const char kA = 'A';
const char kB = 'B';

// One word per event: "pA" a left press reaching A (after the press has come into the program), "dA" the
// same as the second press of a double click, "p-" a left press reaching nothing that clicks, "n" a press
// that goes elsewhere (another button, a control outside the rule), "rA" a release over A, "oA" a release
// that reached A outside it, "l" the mouse lost, "fA" A going away. Returns the controls clicked.
std::string Clicks(const std::string& events)
{
    TClickRule rule;
    std::string clicked;
    std::istringstream words(events);
    for (std::string word; words >> word;) {
        const char name = word.size() > 1 ? word[1] : '-';
        const TClickRule::TTarget target = name == 'A' ? &kA : name == 'B' ? &kB : nullptr;
        switch (word[0]) {
        case 'p':
            rule.Pressing();
            rule.Press(target);
            break;
        case 'd':
            rule.Pressing();
            rule.DoubleClick(target);
            break;
        case 'n':
            rule.Pressing();
            break;
        case 'r':
        case 'o':
            if (const auto* hit = static_cast<const char*>(rule.Release(target, word[0] == 'r')))
                clicked += *hit;
            break;
        case 'l':
            rule.Lost();
            break;
        case 'f':
            rule.Forget(target);
            break;
        default:
            ADD_FAILURE() << "unknown event " << word;
        }
    }
    return clicked;
}

} // namespace

TEST(ClickRule, PressAndReleaseOverTheSameControlClickIt)
{
    const struct {
        const char* events;
        const char* clicked;
    } cases[] = {
        {"pA rA", "A"},
        {"pA oA", ""},
        {"pA rB", ""},
        {"pA rA pA rA", "AA"},
        {"p- rA", ""},
        {"pA fA rA", ""},
        {"pA fB rA", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clicks(c.events), c.clicked) << c.events;
}

TEST(ClickRule, OnlyTheSecondPressOfADoubleClickOnTheSameControlIsNoClick)
{
    const struct {
        const char* events;
        const char* clicked;
    } cases[] = {
        {"pA rA dA rA", "A"},
        {"pA rA dA rA pA rA", "AA"},
        {"pA rA dB rB", "AB"},
        {"n dA rA", "A"},
        {"p- dA rA", "A"},
        {"pA rA n dA rA", "AA"},
        {"pA rA l dA rA", "AA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clicks(c.events), c.clicked) << c.events;
}

TEST(ClickRule, APressWhoseReleaseWentElsewhereArmsNothingLater)
{
    const struct {
        const char* events;
        const char* clicked;
    } cases[] = {
        {"pA p- rA", ""},
        {"pA n rA", ""},
        {"pA l rA", ""},
        {"pA l pA rA", "A"},
        {"pA rA dA l rA", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clicks(c.events), c.clicked) << c.events;
}
