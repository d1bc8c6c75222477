// A slider's key directions, and which of the user's acts report a change, as sequences of events.
#include "slider_rules.h"

#include "platform/keys.h"

#include <sstream>
#include <string>
#include <gtest/gtest.h>

TEST(SliderKeys, DownAndPageDownRaiseUpAndPageUpLowerTheRestAreTheToolkits)
{
    const struct {
        std::uint16_t Key;
        TSliderStep Step;
    } cases[] = {
        {VK_UP, TSliderStep::LineUp},       {VK_DOWN, TSliderStep::LineDown}, {VK_PRIOR, TSliderStep::PageUp},
        {VK_NEXT, TSliderStep::PageDown},   {VK_LEFT, TSliderStep::None},     {VK_RIGHT, TSliderStep::None},
        {VK_HOME, TSliderStep::None},       {VK_END, TSliderStep::None},      {VK_SPACE, TSliderStep::None},
        {std::uint16_t{'A'}, TSliderStep::None}, {0, TSliderStep::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderKeyStep(c.Key), c.Step) << c.Key;
}

namespace {

// One word per event, "!" after it where the slider took an action for it: "p" a left press the slider
// took, "q" one it did not take, "m" a move, "M" a move while dragging, "r" a release, "h" hidden, "k" the
// release of Right, "K" the same sent by auto-repeat, "s" the release of Space, "o" anything else.
// Returns one letter per event: "y" where it reports, "n" where not.
std::string Reports(const std::string& events)
{
    TSliderReport rule;
    std::string reports;
    std::istringstream words(events);
    for (std::string word; words >> word;) {
        const bool acted = word.size() > 1 && word[1] == '!';
        bool report = false;
        switch (word[0]) {
        case 'p':
        case 'q':
            report = rule.Press(acted, word[0] == 'p');
            break;
        case 'm':
        case 'M':
            report = rule.Move(acted, word[0] == 'M');
            break;
        case 'r':
            report = rule.Release(acted);
            break;
        case 'h':
            report = rule.Hide(acted);
            break;
        case 'k':
        case 'K':
            report = rule.KeyRelease(acted, VK_RIGHT, word[0] == 'K');
            break;
        case 's':
            report = rule.KeyRelease(acted, VK_SPACE, false);
            break;
        case 'o':
            report = rule.Other(acted);
            break;
        default:
            ADD_FAILURE() << "unknown event " << word;
        }
        reports += report ? 'y' : 'n';
    }
    return reports;
}

} // namespace

TEST(SliderReport, EveryActionDragStepAndEndOfAPressReports)
{
    const struct {
        const char* events;
        const char* reports;
    } cases[] = {
        // A drag: the press, its steps whether or not they moved the value, the release.
        {"p M M! r", "nyyy"},
        // A click on the track steps at once, and its release ends it.
        {"p! r", "yy"},
        // A press the slider did not take ends nothing.
        {"q r", "nn"},
        {"q m r", "nnn"},
        // Only one release ends a press.
        {"p r r", "nyn"},
        // A hidden slider forgets its press.
        {"p h r", "nnn"},
        // A release that acted reports once, and the press it ends stays for the next release.
        {"p r! r", "nyy"},
        // Keys: every step, and the release of a key that moves the slider, not one auto-repeat sends.
        {"o! k", "yy"},
        {"o! K o! K o! k", "ynynyy"},
        {"s", "n"},
        {"s!", "y"},
        {"o h! m!", "nyy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reports(c.events), c.reports) << c.events;
}
