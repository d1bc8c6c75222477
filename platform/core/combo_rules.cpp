// What a combo box does when the user edits its field.
#include "combo_rules.h"

TComboOutcome ComboKeyOutcome(TComboKey Key, bool Edited, int IndexBefore, int Index,
                              const std::vector<std::string>& Labels, const std::string& Text)
{
    const TComboOutcome deselect{TComboAction::Deselect, -1, true};
    if (!Edited) {
        // Up and Down choose an item themselves, and report it. Backspace leaves no item selected even
        // where it deletes nothing.
        return Key == TComboKey::Backspace && IndexBefore != -1 ? deselect
                                                                : TComboOutcome{TComboAction::None, -1, false};
    }
    switch (Key) {
    case TComboKey::Typed:
        for (int i = 0; i < static_cast<int>(Labels.size()); ++i)
            if (Labels[static_cast<std::size_t>(i)].compare(0, Text.size(), Text) == 0)
                return {TComboAction::Complete, i, i != Index};
        return deselect;
    case TComboKey::Other:
        // Paste, cut, undo and deletion by their keys.
        return ComboEditOutcome(Labels, Text);
    case TComboKey::Backspace:
        break;
    }
    return deselect;
}

TComboOutcome ComboEditOutcome(const std::vector<std::string>& Labels, const std::string& Text)
{
    for (int i = 0; i < static_cast<int>(Labels.size()); ++i)
        if (Labels[static_cast<std::size_t>(i)] == Text)
            return {TComboAction::SelectWhole, i, true};
    return {TComboAction::Deselect, -1, true};
}
