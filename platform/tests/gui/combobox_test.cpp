// The editable combo box through real keys, clicks and the wheel: completion, choices and their events.
#include "platform/testing/GuiTest.h"

#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Labels share the prefixes "1.3." and "1.4.", so typed text can fit several items, and completion
// picks the first in list order.
const std::vector<std::string> kLabels = {"1.3.4 (Ru)", "1.3.6 (Ch)", "1.4.2 (Ru)", "1.4.4 (PWI)"};

// A selector built as a design builds it, beside an edit box that can take the focus away.
class TComboForm : public TForm {
public:
    TComboForm() : TForm(nullptr)
    {
        SetClientSize(300, 80);
        Combo = new TComboBox(this);
        Combo->SetParent(this);
        Combo->SetBounds(8, 8, 145, 21);
        // Items are set before Text; the text equals item 0's label, yet, as the first test shows,
        // no item ends up selected.
        Combo->SetDesignProperty("Items", DesignValue("", kLabels));
        Combo->SetDesignProperty("Text", DesignValue(kLabels[0]));
        Other = new TEdit(this);
        Other->SetParent(this);
        Other->SetBounds(8, 40, 145, 21);
        // The handler records ItemIndex, so tests check both how often OnChange ran and what was
        // selected at each run.
        Combo->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, Combo);
            Seen.push_back(Combo->ItemIndex());
        };
    }

    TComboBox* Combo;
    TEdit* Other;
    std::vector<int> Seen;  // ItemIndex at each run of the handler
};

class ComboBoxTest : public ::testing::Test {
protected:
    // The window must be active before the click, or the focus checks fail; x = 20 lands in the
    // edit field rather than on the arrow.
    void SetUp() override
    {
        form = std::make_unique<TComboForm>();
        window = WidgetFor(form.get());
        combo = static_cast<QComboBox*>(WidgetFor(form->Combo));
        ShowAndWait(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        Click(combo, {20, combo->height() / 2});
        ASSERT_TRUE(combo->hasFocus());
    }

    void SelectAllAndType(const char* keys)
    {
        // Ctrl+A selects the whole text, so the first typed key replaces it.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo, keys);
    }

    // Drops the list down with a click on the arrow and clicks an item in it.
    void PickFromList(int index)
    {
        // 6 pixels from the right edge hits the drop-down arrow of the 145-pixel-wide box.
        Click(combo, {combo->width() - 6, combo->height() / 2});
        QAbstractItemView* list = combo->view();
        // Showing and closing the list both happen through the event loop, hence the waits before
        // and after the item click.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
        const QPoint item = list->visualRect(list->model()->index(index, 0)).center();
        Click(list->viewport(), item);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    }

    // Right-clicks the edit field and clicks the item of its menu whose text begins with `action`.
    void ContextMenu(const char* action)
    {
        QLineEdit* field = combo->lineEdit();
        Click(field, {10, field->height() / 2}, Qt::RightButton);
        QMenu* menu = nullptr;
        // The menu comes up asynchronously as the active popup; the assignment inside the lambda
        // keeps it once found.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        QAction* item = nullptr;
        for (QAction* each : menu->actions())
            if (each->text().remove(QLatin1Char('&')).startsWith(QLatin1String(action)))
                item = each;
        // A disabled item fails the test, for instance Undo with nothing to undo.
        ASSERT_TRUE(item && item->isEnabled()) << action;
        Click(menu, menu->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }

    // Drops text at the start of the edit field, as a drag from another program ends.
    void Drop(const char* text)
    {
        QLineEdit* field = combo->lineEdit();
        QMimeData data;
        data.setText(QString::fromLatin1(text));
        // x = 1 puts the drop before the first character, which is why the drop case expects "x"
        // in front of the label.
        const QPoint at(1, field->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
    }

    // Qt passes only a spontaneous wheel event on from the edit field to the box, and a test cannot make
    // one: this is the event the box then receives.
    void Wheel(int notches)
    {
        const QPoint at(20, combo->height() / 2);
        // 120 is one notch in Qt's eighths of a degree; a negative count scrolls down, moving the
        // selection to the next item.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &wheel);
    }

    std::unique_ptr<TComboForm> form;
    QWidget* window = nullptr;
    QComboBox* combo = nullptr;
};

} // namespace

TEST_F(ComboBoxTest, StartsWithTheDesignedTextAndNoItemSelected)
{
    EXPECT_EQ(form->Combo->ItemCount(), 4);
    EXPECT_EQ(form->Combo->Items(3), kLabels[3]);
    EXPECT_EQ(form->Combo->Text(), kLabels[0]);
    EXPECT_EQ(form->Combo->ItemIndex(), -1);
    EXPECT_TRUE(form->Seen.empty());
}

TEST_F(ComboBoxTest, TypingCompletesToTheFirstMatchingItem)
{
    const struct {
        const char* keys;  // typed over the selected text; \b is Backspace
        std::vector<int> seen;
        int index;
        std::string text;
        std::string selected;  // the completed rest, after the caret
        int caret;
    } cases[] = {
        {"1.4", {0, 2}, 2, "1.4.2 (Ru)", ".2 (Ru)", 3},
        {"1.4.4 (p", {0, 2, 3}, 3, "1.4.4 (PWI)", "WI)", 8},
        {"1.3.6", {0, 1}, 1, "1.3.6 (Ch)", " (Ch)", 5},
        {"1.5", {0, -1}, -1, "1.5", "", 3},
        {"x", {-1}, -1, "x", "", 1},
        {"1\b", {0, -1}, -1, "1", "", 1},
        {"1.4\b\b4", {0, 2, -1, -1, 2}, 2, "1.4.2 (Ru)", ".2 (Ru)", 3},
    };
    // Each case restarts from item 0's label with Seen emptied. For "1.4", "1" completes to item 0
    // (Seen 0), "1." still fits item 0 so nothing runs, and "1.4" completes to item 2, leaving ".2
    // (Ru)" selected after the caret at 3.
    for (const auto& c : cases) {
        form->Combo->SetText(kLabels[0]);
        form->Seen.clear();
        SelectAllAndType(c.keys);
        EXPECT_EQ(form->Seen, c.seen) << c.keys;
        EXPECT_EQ(form->Combo->ItemIndex(), c.index) << c.keys;
        EXPECT_EQ(form->Combo->Text(), c.text) << c.keys;
        EXPECT_EQ(combo->lineEdit()->selectedText().toStdString(), c.selected) << c.keys;
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), c.caret) << c.keys;
    }
}

TEST_F(ComboBoxTest, EditsWithoutAKeyRunTheHandler)
{
    const struct {
        const char* what;
        std::function<void()> edit;
        std::vector<int> seen;  // after the pick of item 2
        std::string text;
    } cases[] = {
        {"paste from the menu", [&] { QGuiApplication::clipboard()->setText("1.4"); ContextMenu("Paste"); }, {2, -1}, "1.4"},
        {"delete from the menu", [&] { ContextMenu("Delete"); }, {2, -1}, ""},
        {"undo from the menu", [&] { ContextMenu("Delete"); QGuiApplication::clipboard()->setText("1.4"); ContextMenu("Paste"); ContextMenu("Undo"); }, {2, -1, -1, -1}, ""},
        {"drop", [&] { Drop("x"); }, {2, -1}, "x" + kLabels[2]},
    };
    for (const auto& c : cases) {
        form->Combo->SetText(kLabels[0]);
        PickFromList(2);
        form->Seen.clear();
        // Seen is seeded with the index after the pick, so every case's expectation starts with 2.
        form->Seen.push_back(form->Combo->ItemIndex());
        c.edit();
        EXPECT_EQ(form->Seen, c.seen) << c.what;
        EXPECT_EQ(form->Combo->ItemIndex(), -1) << c.what << ": only a typed key completes";
        EXPECT_EQ(form->Combo->Text(), c.text) << c.what;
    }
}

TEST_F(ComboBoxTest, AnEditThatLeavesAWholeLabelChoosesItsItem)
{
    QLineEdit* field = combo->lineEdit();
    const auto paste = [&](const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        ContextMenu("Paste");
    };
    const struct {
        const char* what;
        std::function<void()> edit;  // from the text "1.3.4 (Ru)" with no item selected
        std::vector<int> seen;
        int index;
        std::string text;
    } cases[] = {
        {"paste from the menu", [&] { PickFromList(2); paste("1.4.4 (pwi)"); }, {2, 3}, 3, "1.4.4 (PWI)"},
        {"paste with the keys", [&] { PickFromList(2); QGuiApplication::clipboard()->setText("1.3.6 (CH)"); QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier); }, {2, 1}, 1, "1.3.6 (Ch)"},
        {"paste of the chosen item's own label", [&] { PickFromList(2); paste("1.4.2 (RU)"); }, {2, 2}, 2, "1.4.2 (Ru)"},
        {"drop", [&] { PickFromList(2); ContextMenu("Delete"); Drop("1.3.6 (ch)"); }, {2, -1, 1}, 1, "1.3.6 (Ch)"},
        {"cut", [&] { PickFromList(2); paste("1.4.4 (PWI)x"); field->setSelection(11, 1); ContextMenu("Cut"); }, {2, -1, 3}, 3, "1.4.4 (PWI)"},
        {"undo", [&] { Drop("x"); ContextMenu("Undo"); }, {-1, 0}, 0, "1.3.4 (Ru)"},
        {"paste of a label with a space more", [&] { PickFromList(2); paste("1.4.4 (PWI) "); }, {2, -1}, -1, "1.4.4 (PWI) "},
        {"paste of a label's beginning", [&] { PickFromList(2); paste("1.4.4"); }, {2, -1}, -1, "1.4.4"},
        {"Backspace keeps its own rule", [&] { PickFromList(2); paste("1.4.4 (PWI)x"); QTest::keyClick(combo, Qt::Key_Backspace); }, {2, -1, -1}, -1, "1.4.4 (PWI)"},
    };
    for (const auto& c : cases) {
        // For "1.4.4 (pwi)", a paste that matches a label apart from case selects item 3 and shows
        // the label's own casing; a trailing space or a bare prefix matches nothing.
        form->Combo->SetText(kLabels[0]);
        form->Seen.clear();
        c.edit();
        EXPECT_EQ(form->Seen, c.seen) << c.what;
        EXPECT_EQ(form->Combo->ItemIndex(), c.index) << c.what;
        EXPECT_EQ(form->Combo->Text(), c.text) << c.what;
    }
}

TEST_F(ComboBoxTest, CompletionToTheSelectedItemRunsNothing)
{
    // Down selects item 0, so typing "1.3." completes to the item already selected and OnChange
    // does not run.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(form->Combo->ItemIndex(), 0);
    form->Seen.clear();
    SelectAllAndType("1.3.");
    EXPECT_EQ(form->Combo->ItemIndex(), 0);
    EXPECT_EQ(form->Combo->Text(), kLabels[0]);
    EXPECT_TRUE(form->Seen.empty());
}

TEST_F(ComboBoxTest, BackspaceAfterAListPickClearsTheSelection)
{
    PickFromList(3);
    EXPECT_EQ(form->Combo->Text(), kLabels[3]);
    // A list pick leaves the whole label selected, so this one Backspace deletes all of it.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(form->Seen, (std::vector<int>{3, -1}));
    EXPECT_EQ(form->Combo->ItemIndex(), -1);
    EXPECT_EQ(form->Combo->Text(), "") << "a chosen label is selected whole, so Backspace clears it";

    // Down selects item 0 (Seen gets 0); Home puts the caret at the start, where Backspace deletes
    // nothing yet still runs the handler with -1.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Home);
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(form->Seen, (std::vector<int>{3, -1, 0, -1})) << "even where it deletes nothing";
    EXPECT_EQ(form->Combo->Text(), kLabels[0]);
}

TEST_F(ComboBoxTest, EveryChoiceOfAnItemRunsTheHandler)
{
    PickFromList(1);
    PickFromList(1);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    Wheel(-1);
    // Picks of item 1 give 1 and 1, Down gives 2, Up gives 1, and the wheel down gives 2.
    EXPECT_EQ(form->Seen, (std::vector<int>{1, 1, 2, 1, 2})) << "a pick of the selected item counts too";
    EXPECT_EQ(form->Combo->Text(), kLabels[2]);
}

TEST_F(ComboBoxTest, LeavingOrEnterSelectsNothing)
{
    // Return comes before the focus moves away, so both are checked in one run.
    QTest::keyClick(combo, Qt::Key_Return);
    Click(WidgetFor(form->Other), {10, 10});
    ASSERT_TRUE(WidgetFor(form->Other)->hasFocus());
    EXPECT_EQ(form->Combo->ItemIndex(), -1) << "the text equals item 0, yet nothing was chosen";
    EXPECT_EQ(form->Combo->ItemCount(), 4) << "Enter adds no item";
    EXPECT_EQ(form->Combo->Text(), kLabels[0]);
    EXPECT_TRUE(form->Seen.empty());
}

TEST_F(ComboBoxTest, ChangesByTheProgramRunNothing)
{
    // Program changes never run OnChange; an index of 7, past the last item, clears both selection
    // and text.
    form->Combo->SetItemIndex(2);
    EXPECT_EQ(form->Combo->Text(), kLabels[2]);
    form->Combo->SetText("other");
    EXPECT_EQ(form->Combo->ItemIndex(), -1) << "a text of no item leaves none selected";
    form->Combo->SetItemIndex(7);
    EXPECT_EQ(form->Combo->ItemIndex(), -1);
    EXPECT_EQ(form->Combo->Text(), "");
    form->Combo->AddItem("1.5.0 (New)");
    EXPECT_EQ(form->Combo->ItemIndex(), -1) << "adding an item selects nothing";
    EXPECT_EQ(form->Combo->ItemCount(), 5);
    // With five items the valid indexes are 0 to 4, so index 5 throws.
    EXPECT_THROW(form->Combo->Items(5), Exception);
    EXPECT_TRUE(form->Seen.empty());
}
