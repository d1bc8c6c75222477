// What a combo box does when the user edits its field: typing completes to the first item that begins
// with the text, any other edit that leaves a whole label in the field selects that item, and everything
// else leaves no item selected. Letter case is ignored: the widgetset gives labels and text folded for
// case, in UTF-8, so that equal and leading bytes are equal and leading text.
#pragma once

#include <string>
#include <vector>

// The key the field has had: printable text typed without Ctrl or Meta, Backspace, or any other.
enum class TComboKey { Typed, Backspace, Other };

enum class TComboAction {
    None,
    Complete,     // the field reads the label of Item, the part after the typed text selected
    SelectWhole,  // Item selected quietly, the field reading its label where the case differed
    Deselect,     // no item selected, the text left as it is
};

struct TComboOutcome {
    TComboAction Action;
    int Item;     // for Complete and SelectWhole
    bool Change;  // whether the box reports a change
};

// After a key: Edited where the field reported an edit for it, IndexBefore the item selected before it,
// Index the one selected now (-1 for none), Text what the field holds.
TComboOutcome ComboKeyOutcome(TComboKey Key, bool Edited, int IndexBefore, int Index,
                              const std::vector<std::string>& Labels, const std::string& Text);

// After an edit that came with no key: paste, drop, undo, the field's menu.
TComboOutcome ComboEditOutcome(const std::vector<std::string>& Labels, const std::string& Text);
