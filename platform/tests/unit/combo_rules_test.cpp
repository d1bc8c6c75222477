// What a combo box does about the keys and edits of its field. Labels and text come folded for case, as
// the widgetset gives them.
#include "combo_rules.h"

#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The labels come lower case, as the widgetset folds them, and the last one begins with a
// character of more than one byte, so the case that completes to item 4 shows that a prefix is
// matched on bytes.
const std::vector<std::string> kLabels = {"apple", "apricot", "banana", "band", "\xC3\xA9" "cole"};  // école

constexpr TComboAction kNone = TComboAction::None;
constexpr TComboAction kComplete = TComboAction::Complete;
constexpr TComboAction kWhole = TComboAction::SelectWhole;
constexpr TComboAction kDeselect = TComboAction::Deselect;

// The outcome that one case expects. Item is compared only when it is 0 or more, so the rows that
// expect None or Deselect give -1 and whatever item the outcome carries is not checked.
struct TExpected {
    TComboAction Action;
    int Item;  // -1 where the action names none
    bool Change;
};

// Action and Change are checked for every case, Item only when the case names one. The case's
// description goes with each failure, so a failing row of a table can be told apart from the
// others.
void ExpectOutcome(const TComboOutcome& outcome, const TExpected& expected, const std::string& what)
{
    EXPECT_EQ(outcome.Action, expected.Action) << what;
    if (expected.Item >= 0) {
        EXPECT_EQ(outcome.Item, expected.Item) << what;
    }
    EXPECT_EQ(outcome.Change, expected.Change) << what;
}

} // namespace

// Each row gives the key, whether it changed the text, the selection before the key and after it,
// and the text now. "ap" matches apple (0) and apricot (1), so the first wins and Change is true.
// "ban" completes to 2 with Change false both when 2 was selected throughout and when 3 was
// selected before and 2 after, so Change follows the index after the key. Backspace deselects in
// every row except one: nothing deleted while nothing was selected. Any other key that edits
// selects only an exact label and deselects on a partial one.
TEST(ComboRules, AKeyCompletesDeselectsOrLeavesTheSelection)
{
    const TComboKey typed = TComboKey::Typed;
    const TComboKey backspace = TComboKey::Backspace;
    const TComboKey other = TComboKey::Other;
    // indexBefore and index differ where the widgetset itself moved the selection, as Up or Down
    // do in the row that expects None.
    const struct {
        const char* what;
        TComboKey key;
        bool edited;
        int indexBefore;
        int index;
        std::string text;
        TExpected expected;
    } cases[] = {
        {"typing completes to the first of several matches", typed, true, -1, -1, "ap", {kComplete, 0, true}},
        {"typing more completes to a later one", typed, true, 0, 0, "apr", {kComplete, 1, true}},
        {"a match that ends the label", typed, true, -1, -1, "band", {kComplete, 3, true}},
        {"completion to the item already selected", typed, true, 2, 2, "ban", {kComplete, 2, false}},
        {"completion to another than the one selected before", typed, true, 3, 2, "ban", {kComplete, 2, false}},
        {"a prefix in bytes of several characters", typed, true, -1, -1, "\xC3\xA9" "c", {kComplete, 4, true}},
        {"an unaccented letter is another letter", typed, true, -1, -1, "e", {kDeselect, -1, true}},
        {"no match", typed, true, 1, 1, "apx", {kDeselect, -1, true}},
        {"text longer than every label", typed, true, -1, -1, "bananas", {kDeselect, -1, true}},
        {"a key that typed nothing", typed, false, 1, 1, "apricot", {kNone, -1, false}},
        {"Backspace with an item selected", backspace, true, 1, 1, "apricot", {kDeselect, -1, true}},
        {"Backspace with none selected", backspace, true, -1, -1, "apri", {kDeselect, -1, true}},
        {"Backspace leaving a whole label", backspace, true, -1, -1, "band", {kDeselect, -1, true}},
        {"Backspace deleting nothing with an item selected", backspace, false, 1, 1, "apricot", {kDeselect, -1, true}},
        {"Backspace deleting nothing with none selected", backspace, false, -1, -1, "", {kNone, -1, false}},
        {"Up or Down choosing an item themselves", other, false, 1, 2, "banana", {kNone, -1, false}},
        {"deletion leaving a partial label", other, true, 2, 2, "banan", {kDeselect, -1, true}},
        {"deletion leaving a whole label", other, true, -1, -1, "band", {kWhole, 3, true}},
        {"paste by the keys of a whole label", other, true, 0, 0, "apricot", {kWhole, 1, true}},
        {"deletion of everything", other, true, 0, 0, "", {kDeselect, -1, true}},
    };
    // The shared kLabels list serves every row, so each expected Item is an index into it.
    for (const auto& c : cases)
        ExpectOutcome(ComboKeyOutcome(c.key, c.edited, c.indexBefore, c.index, kLabels, c.text), c.expected,
                      c.what);
}

// An edit that no key made: only text equal to a whole label selects it. Equal labels resolve to
// the first, so "one" in {"one","two","one"} gives 0, not 2. A prefix, an extra trailing space,
// empty text and an empty list all deselect. Change is true in every row.
TEST(ComboRules, AnEditWithNoKeySelectsOnlyAWholeLabel)
{
    const struct {
        const char* what;
        std::vector<std::string> labels;
        std::string text;
        TExpected expected;
    } cases[] = {
        {"a whole label", kLabels, "banana", {kWhole, 2, true}},
        {"the first of two equal labels", {"one", "two", "one"}, "one", {kWhole, 0, true}},
        {"a label's beginning", kLabels, "bana", {kDeselect, -1, true}},
        {"a label with a space more", kLabels, "band ", {kDeselect, -1, true}},
        {"nothing", kLabels, "", {kDeselect, -1, true}},
        {"no labels", {}, "band", {kDeselect, -1, true}},
    };
    for (const auto& c : cases)
        ExpectOutcome(ComboEditOutcome(c.labels, c.text), c.expected, c.what);
}
