// The map grid from the keyboard: its tab stop, the keys that move its cursor and toggle a cell, the
// cursor's drawing, the mouse beside it, and the table assistive tools read.
#include "ProgramForms.h"
#include "platform/testing/TempDir.h"

#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Fixture that keeps the main window's widget and the map grid for every test; tests address cells
// by number through Form1's overlay images.
class GridTest : public ProgramFormsTest {
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        // A fatal failure in the base setup ends SetUp here, leaving window and grid null, before
        // Form1 is touched.
        if (HasFatalFailure())
            return;
        window = WidgetFor(Form1);
        grid = Form1->PictureGrid1;
    }

    // Sends the key to the window's QWindow, as the platform would, so Qt routes it to whichever
    // control has the focus rather than to a widget the test picks.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window->windowHandle(), key, modifiers); }

    // Tab from Save into the grid.
    void EnterGrid()
    {
        // A dialog that has just closed does not hand the activation back on this platform.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Tab from Save lands on the grid, the next stop in the chain that
        // TabOrderRunsSaveGridThenTheBar checks.
        Form1->Button1->SetFocus();
        Key(Qt::Key_Tab);
        ASSERT_TRUE(grid->Focused());
    }

    // Overlays is indexed by cell number, row times 8 plus column, as the table test shows; cell
    // must lie within the grid.
    const TImage* Overlay(int cell) const { return Form1->Overlays[static_cast<std::size_t>(cell)]; }
    QPoint Corner(int cell, int inset) const { return {Overlay(cell)->Left() + inset, Overlay(cell)->Top() + inset}; }
    // 32 px right and down from the overlay's top-left corner; the drawing test reads pixels up to
    // 63 px in, so this point lies inside the cell.
    QPoint Middle(int cell) const { return {Overlay(cell)->Left() + 32, Overlay(cell)->Top() + 32}; }
    // The overlay's accessible object is the table cell for that index, so this is the cell
    // assistive tools see.
    QAccessibleInterface* Cell(int cell) const
    {
        return QAccessible::queryAccessibleInterface(AccessibleObjectFor(Overlay(cell)));
    }

    QWidget* window = nullptr;
    TPictureGrid* grid = nullptr;
};

TEST_F(GridTest, TabOrderRunsSaveGridThenTheBar)
{
    // Of the map buttons only the checked one is a stop: first Map 1, then, once chosen, Map 2.
    for (TRadioButton* checked : {Form1->RadioButton2, Form1->RadioButton1}) {
        // Clicking an unchecked radio button checks it; on the second round this moves the check
        // to RadioButton1, and the chain must end on whichever one is checked.
        if (!checked->Checked())
            Click(WidgetFor(checked), {5, 8});
        ASSERT_TRUE(checked->Checked());
        Form1->Button1->SetFocus();
        const std::vector<TWinControl*> chain = {Form1->Button1,   grid,           Form1->Panel1, Form1->ComboBox1,
                                                 Form1->Button2, checked};
        // i runs from 1 to 6, so chain[i % 6] walks the grid, Panel1, ComboBox1, Button2 and the
        // checked button, then wraps at i = 6 to Button1: six Tabs bring the focus back round to
        // Save.
        for (std::size_t i = 1; i <= chain.size(); ++i) {
            Key(Qt::Key_Tab);
            const TWinControl* next = chain[i % chain.size()];
            EXPECT_TRUE(next->Focused()) << "Tab " << i << " to " << next->Name() << ", " << checked->Name() << " checked";
        }
        // One more Tab puts the focus on the grid, so the Shift+Tab that follows tests leaving the
        // grid backwards.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(Form1->Button1->Focused()) << "Shift+Tab from the grid goes back to Save";
    }
}

TEST_F(GridTest, CursorStartsOnTheFirstCellAndComesBackWhereItWas)
{
    ASSERT_TRUE(Form1->Button1->Focused()) << "the focus starts on Save";
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    EXPECT_EQ(grid->CursorCell(), 0);
    // Right moves 0 to 1, Down adds a row of 8: 1 + 8 = 9.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->CursorCell(), 9);
    // Leaving and re-entering must not reset the cursor to 0.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(Form1->Button1->Focused());
    Key(Qt::Key_Tab);
    ASSERT_TRUE(grid->Focused());
    EXPECT_EQ(grid->CursorCell(), 9);
}

TEST_F(GridTest, KeysMoveTheCursorAndStopAtTheEdges)
{
    // Each case names the start cell, one key and the expected cell in a grid of 8 columns and 11
    // rows, cells 0 to 87. Left, Right, Home and End stay in the row (8 is a row's first cell, 15
    // its last), Up and Down move by 8, Ctrl+Home and Ctrl+End go to 0 and 87, and PageUp and
    // PageDown keep the column on the top or bottom row: 45 is row 5, column 5, so 5 and 85.
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {9, Qt::Key_Left, {}, 8},
        {8, Qt::Key_Left, {}, 8},
        {9, Qt::Key_Left, Qt::KeypadModifier, 8},
        {9, Qt::Key_Right, {}, 10},
        {15, Qt::Key_Right, {}, 15},
        {87, Qt::Key_Right, {}, 87},
        {11, Qt::Key_Up, {}, 3},
        {3, Qt::Key_Up, {}, 3},
        {3, Qt::Key_Down, {}, 11},
        {83, Qt::Key_Down, {}, 83},
        {13, Qt::Key_Home, {}, 8},
        {13, Qt::Key_End, {}, 15},
        {45, Qt::Key_Home, Qt::ControlModifier, 0},
        {45, Qt::Key_End, Qt::ControlModifier, 87},
        {45, Qt::Key_PageUp, {}, 5},
        {45, Qt::Key_PageDown, {}, 85},
        {5, Qt::Key_PageUp, {}, 5},
        {85, Qt::Key_PageDown, {}, 85},
    };
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    for (const auto& c : cases) {
        // Setting the cursor directly, with no key, keeps each case independent of the one before.
        grid->SetCursorCell(c.from);
        ASSERT_EQ(grid->CursorCell(), c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(grid->CursorCell(), c.to) << "key " << c.key << " from " << c.from;
        EXPECT_TRUE(grid->Focused()) << "key " << c.key << " from " << c.from;
    }
    // CellFlags is compared with a value-initialised object of its own type, that is all zero.
    EXPECT_EQ(CellFlags, decltype(CellFlags){}) << "moving toggles nothing";
}

TEST_F(GridTest, SpaceReturnAndEnterToggleTheCellUnderTheCursorOncePerPress)
{
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    grid->SetCursorCell(20);
    Key(Qt::Key_Space);
    EXPECT_EQ(CellFlags[20], 1);
    EXPECT_GT(Overlay(20)->Picture()->Width(), 0) << "the set picture is shown, as after a click";
    Key(Qt::Key_Return);
    EXPECT_EQ(CellFlags[20], 0);
    // Keypad Enter arrives with KeypadModifier, as a keypad sends it, and must toggle like Return.
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(CellFlags[20], 1);

    // A held key: one press, then the presses the keyboard repeats, then the release.
    QWindow* handle = window->windowHandle();
    // Each pass sends one plain press, three auto-repeat presses and one release; the flag must
    // flip exactly once. The flag stands at 1 after the presses above, so Space takes it to 0 and
    // Return back to 1.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        const std::uint8_t before = CellFlags[20];
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QTest::simulateEvent(handle, true, key, {}, text, false);
        for (int repeat = 0; repeat < 3; ++repeat)
            QTest::simulateEvent(handle, true, key, {}, text, true);
        QTest::simulateEvent(handle, false, key, {}, text, false);
        EXPECT_EQ(CellFlags[20], before == 0 ? 1 : 0) << "held key " << key;
    }
    // A copy with cell 20 zeroed must be all zero, so no press touched any other cell.
    auto others = CellFlags;
    others[20] = 0;
    EXPECT_EQ(others, decltype(CellFlags){}) << "no other cell toggled";
}

TEST_F(GridTest, SpaceOnACellWithoutItsPictureShowsTheClicksErrorAndKeepsTheFlag)
{
    TempDir empty;
    // With an empty directory as the current one, the map picture that setting a cell loads is
    // missing, so the load fails.
    fs::current_path(empty.Path());
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    grid->SetCursorCell(33);
    // One list of error boxes per watcher scope, so the key's box and the click's box are kept
    // apart for the comparison.
    std::vector<TShownErrorBox> boxes[2];
    {
        ErrorBoxWatcher watcher;
        Key(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&watcher] { return !watcher.Boxes.empty(); }, 2000));
        boxes[0] = watcher.Boxes;
    }
    EXPECT_EQ(CellFlags[33], 1) << "the flag changed before the picture failed";
    EXPECT_EQ(Overlay(33)->Picture()->Width(), 0) << "the overlay kept its picture";
    {
        ErrorBoxWatcher watcher;
        // Cell 34 is still clear, so this click makes the same 0-to-1 change the Space made on
        // cell 33 and should fail on the same file.
        Click(window, Middle(34));
        ASSERT_TRUE(QTest::qWaitFor([&watcher] { return !watcher.Boxes.empty(); }, 2000));
        boxes[1] = watcher.Boxes;
    }
    ASSERT_EQ(boxes[0].size(), 1u);
    ASSERT_EQ(boxes[1].size(), 1u);
    EXPECT_EQ(boxes[0][0].Text, boxes[1][0].Text) << "the key runs what the click runs";
    EXPECT_EQ(boxes[0][0].Caption, boxes[1][0].Caption);
    EXPECT_EQ(boxes[0][0].Text, "Cannot open file \"" + (fs::path(empty.Path()) / "map/1.png").string()
                                    + "\". No such file or directory.");
}

TEST_F(GridTest, CursorIsDrawnOnlyWhileTheGridHasTheFocus)
{
    // Both overlay pictures on both map sets: cell 9 set, cell 10 clear.
    Click(window, Middle(9));
    Click(window, Middle(10));
    // The second click on 10 clears it again, so cell 10 shows the clear picture while cell 9
    // shows the set one.
    Click(window, Middle(10));
    ASSERT_EQ(CellFlags[9], 1);
    ASSERT_EQ(CellFlags[10], 0);
    // Insets 0 and 1 must be dark and insets 2 and 3 light while the cursor is drawn.
    const int insets[] = {0, 1, 2, 3};
    for (TRadioButton* set : {Form1->RadioButton2, Form1->RadioButton1}) {
        Click(WidgetFor(set), {5, 8});
        ASSERT_TRUE(set->Checked());
        for (int cell : {9, 10}) {
            // Pixels are read before the grid has the focus, so the same points can be compared
            // once the focus leaves.
            std::vector<QRgb> unfocused;
            for (int inset : insets)
                unfocused.push_back(PixelAt(window, Corner(cell, inset)));
            Form1->Button1->SetFocus();
            Key(Qt::Key_Tab);
            ASSERT_TRUE(grid->Focused());
            grid->SetCursorCell(cell);
            // Two pixels of dark, then two of light, from the cell's edge in.
            for (int inset : insets)
                EXPECT_EQ(PixelAt(window, Corner(cell, inset)), inset < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << set->Name() << " cell " << cell << " inset " << inset;
            // The same two-dark, two-light ring is checked on the far sides: 63 px in is the
            // outermost pixel, 61 px in along the middle of the right edge is the third.
            EXPECT_EQ(PixelAt(window, {Overlay(cell)->Left() + 63, Overlay(cell)->Top() + 63}), qRgb(0, 0, 0));
            EXPECT_EQ(PixelAt(window, {Overlay(cell)->Left() + 61, Overlay(cell)->Top() + 32}), qRgb(255, 255, 255));
            // The cell beside it shows no cursor.
            const QPoint beside = Corner(cell + 8, 0) + QPoint(0, 4);
            const QRgb besidePixel = PixelAt(window, beside);
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_FALSE(grid->Focused());
            for (std::size_t i = 0; i < std::size(insets); ++i)
                EXPECT_EQ(PixelAt(window, Corner(cell, insets[i])), unfocused[i])
                    << "no cursor without the focus: " << set->Name() << " cell " << cell << " inset " << insets[i];
            EXPECT_EQ(PixelAt(window, beside), besidePixel);
        }
    }
    // What the window shows, not only a fresh rendering: the cursor leaves no trace where it was. (Scaled,
    // the offscreen platform hands back only part of what it shows.)
    if (window->devicePixelRatio() != 1)
        return;
    // shown holds the last captured image of the window, so a wait that times out still leaves a
    // picture for the EXPECT lines to report.
    QImage shown;
    // Tabbing in draws the cursor where it was left, tabbing out wipes it, each with no other repaint.
    grid->SetCursorCell(30);
    ASSERT_FALSE(grid->Focused());
    // ringShown(expected) builds a polling predicate that captures the window and checks whether
    // the pixel one in from cell 30's corner is dark.
    const auto ringShown = [&](bool expected) {
        return [&, expected] {
            shown = ShownImage(window);
            return (shown.pixel(Corner(30, 1)) == qRgb(0, 0, 0)) == expected;
        };
    };
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    // The wait's result is dropped; if it times out, the EXPECT on the last capture gives the
    // failure message.
    static_cast<void>(QTest::qWaitFor(ringShown(true)));
    EXPECT_EQ(shown.pixel(Corner(30, 1)), qRgb(0, 0, 0)) << "the cursor is drawn once the grid has the focus";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_FALSE(grid->Focused());
    static_cast<void>(QTest::qWaitFor(ringShown(false)));
    EXPECT_NE(shown.pixel(Corner(30, 1)), qRgb(0, 0, 0)) << "the cursor is wiped once the grid loses the focus";

    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    // Left moves the cursor from 30 to 29; the new ring must appear and the old one vanish.
    Key(Qt::Key_Left);
    const auto moved = [&] {
        shown = ShownImage(window);
        return shown.pixel(Corner(29, 0)) == qRgb(0, 0, 0) && shown.pixel(Corner(30, 1)) != qRgb(0, 0, 0);
    };
    static_cast<void>(QTest::qWaitFor(moved));  // what it shows by then is checked below
    EXPECT_EQ(shown.pixel(Corner(29, 0)), qRgb(0, 0, 0));
    EXPECT_NE(shown.pixel(Corner(30, 1)), qRgb(0, 0, 0)) << "the old cursor was wiped";
}

TEST_F(GridTest, MouseTogglesWithoutTakingTheFocusAndMovesTheCursorOnlyWhenTheGridHasIt)
{
    ASSERT_TRUE(Form1->Button1->Focused());
    // Save has the focus, so this click lands on an unfocused grid: it toggles cell 40 but leaves
    // the focus on Save and the cursor on 0.
    Click(window, Middle(40));
    EXPECT_EQ(CellFlags[40], 1);
    EXPECT_TRUE(Form1->Button1->Focused()) << "a click takes no focus";
    EXPECT_EQ(grid->CursorCell(), 0);

    // Save's next tab stop is the grid.
    Key(Qt::Key_Tab);
    ASSERT_TRUE(grid->Focused());
    Click(window, Middle(41));
    EXPECT_EQ(CellFlags[41], 1);
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(grid->CursorCell(), 41);
    Key(Qt::Key_Space);
    EXPECT_EQ(CellFlags[41], 0) << "the key works on the clicked cell";
    // Where two cells overlap, the one that takes the click takes the cursor.
    Click(window, {480, 63});
    EXPECT_EQ(grid->CursorCell(), 15);
}

TEST_F(GridTest, AssistiveToolsReadATableOfTheCells)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    // The grid's table is expected as the window's first accessible child.
    QAccessibleInterface* table = root->child(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Map");
    EXPECT_EQ(table->object(), WidgetFor(grid));
    EXPECT_TRUE(table->state().focusable);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 11);
    EXPECT_EQ(cells->columnCount(), 8);
    // One accessible child per cell, CellCount in all.
    ASSERT_EQ(table->childCount(), CellCount);
    for (int cell = 0; cell < CellCount; ++cell) {
        // Cells run row by row over 8 columns: cell 45 is row 5, column 5.
        const int row = cell / 8;
        const int column = cell % 8;
        QAccessibleInterface* at = cells->cellAt(row, column);
        ASSERT_NE(at, nullptr) << cell;
        EXPECT_EQ(at->object(), AccessibleObjectFor(Overlay(cell))) << cell;
        EXPECT_EQ(table->child(cell)->object(), at->object()) << cell;
        EXPECT_EQ(table->indexOfChild(at), cell);
        EXPECT_EQ(at->parent()->object(), table->object()) << cell;
        QAccessibleTableCellInterface* place = at->tableCellInterface();
        ASSERT_NE(place, nullptr) << cell;
        EXPECT_EQ(place->rowIndex(), row) << cell;
        EXPECT_EQ(place->columnIndex(), column) << cell;
        EXPECT_EQ(place->table()->object(), table->object());
        EXPECT_TRUE(at->state().focusable) << cell;
    }
    // Row 11 and column 8 are each one past the end, so they hold no cell.
    EXPECT_EQ(cells->cellAt(11, 0), nullptr);
    EXPECT_EQ(cells->cellAt(0, 8), nullptr);
    // A point belongs to the cell that takes its click.
    const QPoint p = window->mapToGlobal(QPoint(480, 63));
    EXPECT_EQ(table->childAt(p.x(), p.y())->object(), AccessibleObjectFor(Overlay(15)));

    // The cursor's cell has the focus while the grid has it.
    EXPECT_EQ(table->focusChild(), nullptr);
    // Before the grid has the focus, no cell reports focused.
    EXPECT_FALSE(Cell(0)->state().focused);
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    EXPECT_TRUE(Cell(0)->state().focused);
    // Down moves the cursor from 0 to 8, and the accessible focus must follow it.
    Key(Qt::Key_Down);
    EXPECT_FALSE(Cell(0)->state().focused);
    EXPECT_TRUE(Cell(8)->state().focused);
    EXPECT_EQ(table->focusChild()->object(), AccessibleObjectFor(Overlay(8)));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(Cell(8)->state().focused);
}

// Told as checked, since its toggle clears it, with its value: never as mixed, which screen readers would
// go on hearing after the toggle, as Qt's AT-SPI bridge tells no change of it.
TEST_F(GridTest, FlagNeitherZeroNorOneIsCheckedWithItsValue)
{
    TempDir dir;
    // A zeroed file just long enough to hold the flag table that starts at TableOffset.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(TableOffset) + FlagTableSize, 0);
    const struct {
        int cell;
        std::uint8_t value;
    } flags[] = {{9, 7}, {10, 255}, {11, 2}, {12, 1}};
    for (const auto& f : flags)
        bytes[static_cast<std::size_t>(TableOffset) + 4 * static_cast<std::size_t>(f.cell)] = f.value;
    const std::string target = dir.Write("target.bin", bytes);
    {
        FileDialogAnswer answer(target);
        // Button2's click asks for a file through the dialog that FileDialogAnswer answers with
        // target; Seen shows the dialog was reached.
        Click(WidgetFor(Form1->Button2), {10, 10});
        ASSERT_TRUE(answer.Seen);
    }
    for (const auto& f : flags) {
        const QAccessible::State state = Cell(f.cell)->state();
        // Values above 1 (7, 255 and 2) must carry "value N" as their description, while 1 is
        // plainly checked with none.
        const bool other = f.value > 1;
        EXPECT_FALSE(state.checkStateMixed) << f.cell;
        EXPECT_TRUE(state.checked) << f.cell;
        EXPECT_EQ(Cell(f.cell)->text(QAccessible::Description),
                  other ? QString("value %1").arg(f.value) : QString()) << f.cell;
    }
    // Cell 13 was left at 0 in the file, so it reads unchecked.
    EXPECT_FALSE(Cell(13)->state().checked);

    // A toggle clears it, as it clears the flag.
    ASSERT_NO_FATAL_FAILURE(EnterGrid());
    grid->SetCursorCell(9);
    // Space on cell 9, which holds 7, sets the flag to 0 rather than 1, and the description goes
    // with it.
    Key(Qt::Key_Space);
    EXPECT_EQ(CellFlags[9], 0);
    EXPECT_FALSE(Cell(9)->state().checkStateMixed);
    EXPECT_FALSE(Cell(9)->state().checked);
    EXPECT_EQ(Cell(9)->text(QAccessible::Description), QString());
}

} // namespace
