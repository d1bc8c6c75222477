// TComboBox: an editable drop-down list whose items the control keeps.
#include "platform/stdctrls.h"

#include "funnel.h"
#include "native_stdctrls.h"

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeCombo(NativeInterface<TComboBoxNative>(this))
{
}

int TComboBox::ItemIndex() const
{
    return FNativeCombo->GetItemIndex();
}

void TComboBox::SetItemIndex(int Value)
{
    // An index outside the list selects nothing and clears the text.
    FNativeCombo->SetItemIndex(Value >= 0 && Value < ItemCount() ? Value : -1);
}

std::string TComboBox::Text() const
{
    return Native()->GetText();
}

void TComboBox::SetText(const std::string& Value)
{
    // A text other than the selected item's own leaves no item selected.
    const int index = ItemIndex();
    if (index >= 0 && FItems[static_cast<std::size_t>(index)] != Value)
        FNativeCombo->SetItemIndex(-1);
    FNativeCombo->SetEditText(Value, true);
}

std::string TComboBox::Items(int Index) const
{
    if (Index < 0 || Index >= ItemCount())
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

void TComboBox::AddItem(const std::string& Item)
{
    // A list that had no selection keeps none, and keeps its text.
    const bool none = ItemIndex() < 0;
    const std::string text = Text();
    FItems.push_back(Item);
    FNativeCombo->AddItem(Item);
    if (none) {
        FNativeCombo->SetItemIndex(-1);
        FNativeCombo->SetEditText(text, false);
    }
}

void TComboBox::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Items") {
        for (const std::string& item : Value.Items)
            AddItem(item);
    } else if (Name == "Text") {
        SetText(Value.Text);
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

void TComboBox::Change()
{
    funnel::Run(this, OnChange);
}
