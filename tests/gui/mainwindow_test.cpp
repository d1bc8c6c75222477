// The main window through real input: layout, map sets, the version selector, cells, Open and Save.
#include "platform/testing/GuiTest.h"
#include "platform/testing/PictureFiles.h"
#include "platform/testing/TempDir.h"

#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace picture_files;
namespace fs = std::filesystem;

namespace {

// Top edge of a row of cells in window pixels. Row 0 starts at 0 and each later row at 64 * row -
// 2, so row 1 starts at 62, row 2 at 126 and row 3 at 190, as the geometry test expects for
// Tiles[8], Overlays[23] and Overlays[24].
int RowTop(int row) { return row == 0 ? 0 : 64 * row - 2; }

// Every tile a flat colour of its own, set 1 and set 2 told apart by green.
TRgba TileColour(int set, int cell) { return {static_cast<std::uint8_t>(40 + 2 * cell), set == 1 ? std::uint8_t{30} : std::uint8_t{220}, 90, 255}; }

// The overlays paint a 16 x 16 square in their top-left corner and leave the rest of the tile visible.
TBytes OverlayPng(TRgba colour)
{
    // The transparent pixels outside the square let TileSetShown read the tile at a cell's centre
    // (32, 32) through its overlay.
    return EncodePng(RgbaImage(64, 64, [colour](int x, int y) { return x < 16 && y < 16 ? colour : TRgba{0, 0, 0, 0}; }));
}
// Pure red and pure blue, which OverlayShown matches exactly. SetUp writes the red one as
// map/1.png for a set flag and the blue one as map/0.png for a clear flag.
const TRgba kSetMark{255, 0, 0, 255};
const TRgba kClearMark{0, 0, 255, 255};

// Each test gets a fresh temporary directory holding two complete tile sets and both overlays.
// That directory is made the process's current directory while a shown main window exists, and the
// previous directory comes back in TearDown.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can restore it, because SetUp changes the process-wide current
        // directory and the next test would otherwise start inside this test's directory.
        previous = fs::current_path();
        // Both folders exist before the loop writes into them, with "map" for set 1 and "map2" for
        // set 2.
        fs::create_directories(dir.File("map"));
        fs::create_directories(dir.File("map2"));
        // Every tile is one flat colour from TileColour. The tolerance of under 8 per channel in
        // TileSetShown leaves room for JPEG rounding of that colour.
        for (int set = 1; set <= 2; ++set)
            for (int cell = 0; cell < CellCount; ++cell)
                dir.Write(TileFileName(set == 1 ? "map" : "map2", cell),
                          EncodeJpeg(64, 64, [set, cell](int, int) { return TileColour(set, cell); }));
        dir.Write("map/1.png", OverlayPng(kSetMark));
        dir.Write("map/0.png", OverlayPng(kClearMark));
        fs::current_path(dir.Path());

        // CellFlags and TableOffset are globals that outlive a form. They are reset before the
        // form is built so one test's flags or chosen release cannot reach the next test.
        CellFlags.fill(0);
        TableOffset = Versions[0].TableOffset;
        // Deleted in TearDown before the working directory is restored.
        form = new TForm1(Application);
        window = WidgetFor(form);
        ShowAndWait(window);
    }

    void TearDown() override
    {
        // The form goes first so nothing it does on destruction runs after the directory has
        // changed back.
        delete form;
        fs::current_path(previous);
    }

    // Window point inside a cell: 8 cells per row, 64 pixels per column, rows placed by RowTop.
    // For example, cell 15 is column 7, row 1, so its default centre point is (448 + 32, 62 + 32)
    // = (480, 94).
    QPoint CellPoint(int cell, int dx = 32, int dy = 32) const
    {
        return {64 * (cell % 8) + dx, RowTop(cell / 8) + dy};
    }

    // Which set's tile shows in the middle of the cell: 1, 2, or 0 for neither; in a fresh rendering of the
    // window, or in the picture given.
    int TileSetShown(int cell, const QImage& shown = {}) const
    {
        // A null image means render the window now; a captured image lets a test inspect what
        // showed while an error box was open.
        const QRgb pixel = shown.isNull() ? PixelAt(window, CellPoint(cell)) : shown.pixel(CellPoint(cell));
        for (int set = 1; set <= 2; ++set) {
            const TRgba want = TileColour(set, cell);
            // Set 1 and set 2 differ by 190 in green, so at most one set can match. A pixel
            // showing neither set, such as an empty picture, gives 0.
            if (std::abs(qRed(pixel) - want.R) < 8 && std::abs(qGreen(pixel) - want.G) < 8 && std::abs(qBlue(pixel) - want.B) < 8)
                return set;
        }
        return 0;
    }

    // What the overlay shows in its corner: 's' set, 'c' clear, '-' nothing.
    char OverlayShown(int cell) const
    {
        // Samples 4 pixels inside the overlay's top-left corner, which lies within the 16 x 16
        // mark. Only an exact mark colour counts, so a missing picture or a blend reads as '-'.
        const TImage* overlay = form->Overlays[static_cast<std::size_t>(cell)];
        const QRgb pixel = PixelAt(window, {overlay->Left() + 4, overlay->Top() + 4});
        if (pixel == qRgb(255, 0, 0))
            return 's';
        if (pixel == qRgb(0, 0, 255))
            return 'c';
        return '-';
    }

    // Clicks the centre of the control's own widget, so it works only for controls that have one,
    // such as the buttons and radio buttons.
    void ClickControl(TControl* control) { Click(WidgetFor(control), {control->Width() / 2, control->Height() / 2}); }

    // Button2 is Open. FileDialogAnswer supplies the path to the dialog this click raises, and an
    // empty path is used by the tests as a cancelled dialog. The assertion checks that a dialog
    // actually appeared.
    void Open(const std::string& path)
    {
        FileDialogAnswer answer(path);
        ClickControl(form->Button2);
        ASSERT_TRUE(answer.Seen);
    }

    std::string Status() const { return form->StatusBar1->PanelText(0); }

    // A target file of `size` bytes of 0xAB with the given flag values at the offset of version `item`.
    std::string Target(const std::string& name, std::int64_t size, const std::vector<std::uint32_t>& values = {}, int item = 0) const
    {
        // Every byte not given a value stays 0xAB, so a comparison can tell unwritten bytes from
        // table bytes. The caller must make size at least the offset plus 4 bytes per value.
        TBytes bytes(static_cast<std::size_t>(size), 0xAB);
        const auto offset = static_cast<std::size_t>(Versions[static_cast<std::size_t>(item)].TableOffset);
        // Each value is stored little-endian in 4 bytes. For example, 257 becomes 01 01 00 00,
        // which lets a reader that keeps only the low byte see 1.
        for (std::size_t k = 0; k < values.size(); ++k)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[offset + 4 * k + b] = static_cast<std::uint8_t>(values[k] >> (8 * b));
        return dir.Write(name, bytes);
    }

    // One zero value per cell, enough to fill the whole flag table with cleared flags.
    static std::vector<std::uint32_t> AllZero() { return std::vector<std::uint32_t>(CellCount, 0); }

    // `after` is `before` with the table at version `item`'s offset holding 1 for the cells given, else 0.
    static void ExpectTableWritten(const TBytes& before, const TBytes& after, int item, const std::vector<int>& setCells)
    {
        // A Save must neither grow nor shrink a file that already holds the whole table.
        ASSERT_EQ(after.size(), before.size());
        const auto offset = static_cast<std::size_t>(Versions[static_cast<std::size_t>(item)].TableOffset);
        TBytes expected = before;
        // The whole table is zeroed first. Then only the first byte of each set cell's slot
        // becomes 1, so for cell 87 that is byte offset + FlagValueSize * 87, and every byte
        // outside the table must match before.
        std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(offset), FlagTableSize, 0);
        for (int cell : setCells)
            expected[offset + static_cast<std::size_t>(FlagValueSize * cell)] = 1;
        // Byte-by-byte comparison so a failure names the first differing offset instead of dumping
        // two large buffers.
        for (std::size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], expected[i]) << "byte " << i;
    }

    // Declared before previous and form, so the temporary directory exists for the whole fixture.
    TempDir dir;
    fs::path previous;
    TForm1* form = nullptr;
    QWidget* window = nullptr;
};

} // namespace

TEST_F(MainWindowTest, ControlsStandWhereTheDesignPutsThem)
{
    const struct {
        TControl* control;
        QRect rect;
    } cases[] = {
        {form->Tiles[0], {0, 0, 64, 64}},       {form->Tiles[8], {0, 62, 64, 64}},
        {form->Tiles[15], {448, 62, 64, 64}},   {form->Tiles[87], {448, 638, 64, 64}},
        {form->Overlays[0], {0, 0, 64, 64}},    {form->Overlays[15], {448, 63, 64, 64}},
        {form->Overlays[23], {447, 126, 64, 64}}, {form->Overlays[24], {0, 190, 64, 64}},
        {form->ComboBox1, {0, 703, 73, 21}},    {form->Button2, {70, 702, 75, 25}},
        {form->Edit1, {146, 703, 288, 21}},     {form->Button1, {436, 702, 75, 25}},
        {form->StatusBar1, {0, 728, 512, 19}},  {form->RadioButton2, {323, 729, 48, 17}},
        {form->RadioButton1, {377, 729, 48, 17}}, {form->Panel1, {431, 730, 81, 16}},
        {form->PictureGrid1, {0, 0, 512, 702}},
    };
    // Pictures have no widget of their own; they must instead be hosted and painted by the window.
    // Widgets are checked by real geometry, and every control is also checked by its own logical
    // bounds.
    for (const auto& c : cases) {
        if (const QWidget* widget = WidgetFor(c.control))
            EXPECT_EQ(widget->geometry(), c.rect) << c.control->Name();
        else
            EXPECT_EQ(HostFor(c.control), window) << c.control->Name() << ": painted by the window";
        EXPECT_EQ(QRect(c.control->Left(), c.control->Top(), c.control->Width(), c.control->Height()), c.rect);
    }
    // 512 wide holds 8 columns of 64, and 747 ends at the status bar's bottom edge (728 + 19).
    EXPECT_EQ(window->size(), QSize(512, 747));
    EXPECT_EQ(form->Caption(), "Vellmark");
    EXPECT_FALSE(WidgetFor(form->Edit1)->isEnabled());
    EXPECT_EQ(form->StatusBar1->PanelCount(), 1);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(form->RadioButton2->Checked());
    EXPECT_FALSE(form->RadioButton1->Checked());
    EXPECT_NE(form->Panel1->Caption().find("Tavik"), std::string::npos);
    EXPECT_EQ(form->ComboBox1->Text(), "1.3.4 (Ru)");
    // The text is shown with no list item selected, so the initial offset comes from Versions[0]
    // set in SetUp, not from a selection.
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    QLineEdit* selectorField = static_cast<QComboBox*>(WidgetFor(form->ComboBox1))->lineEdit();
    const QImage selectorAtStart = selectorField->grab().toImage();
    // If moving the caret to the start changed the rendering, the field would have been scrolled
    // away from the label's first characters.
    selectorField->home(false);
    EXPECT_EQ(selectorField->grab().toImage(), selectorAtStart) << "the selector shows its text from its start";
    EXPECT_TRUE(form->Button1->Focused()) << "Save has the focus first";

    // Back to front: the pictures, painted by the window in creation order (tiles, then overlays), behind
    // every widget on it; the widgets stack in creation order.
    std::vector<std::string> order;
    // Painted pictures come first because they lie behind every widget, in the order the form
    // lists them.
    for (int i = 0; i < form->ControlCount(); ++i)
        if (!WidgetFor(form->Controls(i)) && HostFor(form->Controls(i)) == window)
            order.push_back(form->Controls(i)->Name());
    // Qt keeps a widget's children in stacking order with the top-most last, so this loop reads
    // the widgets back to front.
    for (QObject* child : window->children())
        if (child->isWidgetType())
            for (int i = 0; i < form->ControlCount(); ++i)
                if (WidgetFor(form->Controls(i)) == child)
                    order.push_back(form->Controls(i)->Name());
    std::vector<std::string> expected;
    // Image1 to Image176 in creation order, the tiles' names before the overlays'.
    for (int n = 1; n <= 176; ++n)
        expected.push_back("Image" + std::to_string(n));
    for (const char* name : {"PictureGrid1", "Button1", "StatusBar1", "Panel1", "ComboBox1", "Button2", "Edit1",
                             "RadioButton1", "RadioButton2"})
        expected.push_back(name);
    EXPECT_EQ(order, expected);
    // The window starts showing set 1, the "map" folder.
    EXPECT_EQ(TileSetShown(0), 1);
    EXPECT_EQ(TileSetShown(87), 1);
}

// Clicks follow the overlays' rectangles, not the tiles'. Overlay 15 starts at y 63, so y 62 in
// that column is still cell 7. Overlay 23 spans x 447 to 510, so x 511 in rows 127 to 189 hits no
// cell at all.
TEST_F(MainWindowTest, GridEdgesBelongToTheRightCell)
{
    const struct {
        QPoint point;
        int cell;  // -1: no cell
    } cases[] = {
        {{448, 62}, 7}, {{448, 63}, 15}, {{10, 62}, 8}, {{10, 61}, 0},
        {{447, 126}, 23}, {{447, 150}, 23}, {{447, 189}, 23}, {{446, 150}, 22},
        {{511, 126}, 15}, {{511, 127}, -1}, {{511, 189}, -1}, {{511, 190}, 31},
    };
    for (const auto& c : cases) {
        // Cleared for each point so exactly one cell, or none, is expected to flip from 0 to 1.
        CellFlags.fill(0);
        Click(window, c.point);
        for (int cell = 0; cell < CellCount; ++cell)
            EXPECT_EQ(CellFlags[static_cast<std::size_t>(cell)], cell == c.cell ? 1 : 0)
                << "click at " << c.point.x() << "," << c.point.y() << ", cell " << cell;
    }
}

TEST_F(MainWindowTest, MapSetSwitchStopsAtTheFirstMissingTile)
{
    fs::remove(dir.File("map2/050.jpg"));
    // A flag is set before switching so the test can later prove the switch keeps flags and
    // redraws their overlays.
    Click(window, CellPoint(3));
    ErrorBoxWatcher watcher;
    // The box comes once the click is done, so the window under it shows the state as it stands.
    QImage underTheBox;
    // Runs while the error box is up and records the window exactly as the failed switch left it.
    watcher.WhileShown = [&] { underTheBox = ShownImage(window); };
    ClickControl(form->RadioButton1);
    ASSERT_TRUE(watcher.Sentinel());
    ASSERT_EQ(watcher.Boxes.size(), 1u);
    EXPECT_EQ(watcher.Boxes[0].Text, "Cannot open file \"" + dir.File("map2/050.jpg") + "\". No such file or directory.");
    ASSERT_FALSE(underTheBox.isNull());
    for (int cell = 0; cell < CellCount; ++cell)
        EXPECT_EQ(TileSetShown(cell, underTheBox), cell < 40 ? 2 : 1) << "under the box, cell " << cell;
    for (TControl* selector : {static_cast<TControl*>(form->RadioButton1), static_cast<TControl*>(form->RadioButton2)}) {
        const QRect rect(selector->Left(), selector->Top(), selector->Width(), selector->Height());
        // The radio buttons look the same under the box as afterwards, so the checked mark moved
        // before the box appeared.
        EXPECT_EQ(underTheBox.copy(rect), window->grab(rect).toImage().convertToFormat(underTheBox.format()))
            << selector->Name() << " under the box";
    }
    for (int cell = 0; cell < CellCount; ++cell)
        EXPECT_EQ(TileSetShown(cell), cell < 40 ? 2 : 1) << "cell " << cell;
    EXPECT_TRUE(form->RadioButton1->Checked());
    EXPECT_EQ(CellFlags[3], 1) << "switching leaves the flags";
    EXPECT_EQ(OverlayShown(3), 's') << "and the overlays, drawn over the new tiles";

    // The checked selector again reads nothing: not even the now missing folder.
    fs::remove_all(dir.File("map2"));
    // With map2 gone, any read would raise a second box, so an unchanged count proves nothing was
    // read.
    ClickControl(form->RadioButton1);
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_EQ(watcher.Boxes.size(), 1u);

    ClickControl(form->RadioButton2);
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_EQ(watcher.Boxes.size(), 1u);
    // Switching back to set 1 succeeds in full because every map tile is still present.
    for (int cell = 0; cell < CellCount; ++cell)
        EXPECT_EQ(TileSetShown(cell), 1) << "cell " << cell;
    EXPECT_TRUE(form->RadioButton2->Checked());
}

TEST_F(MainWindowTest, CheckedSelectorReadsNoFile)
{
    // With map moved away, any attempt to read set 1 would fail with a box.
    fs::rename(dir.File("map"), dir.File("away"));
    ErrorBoxWatcher watcher;
    ClickControl(form->RadioButton2);
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_TRUE(watcher.Boxes.empty());
}

TEST_F(MainWindowTest, VersionSelectorSetsTheOffset)
{
    QWidget* combo = WidgetFor(form->ComboBox1);
    // The starting offset, the one SetUp takes from Versions[0].
    EXPECT_EQ(TableOffset, 4578464);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, "1.4");
    // Typing a prefix selects the matching item; "1.4" lands on index 2.
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(TableOffset, 5692692);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form->ComboBox1->Text(), "1.4.4 (PWI)");
    EXPECT_EQ(TableOffset, 6172020);
    // Backspace leaves text that matches no item, so the index drops to -1 while the offset keeps
    // the last matched release.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(TableOffset, 6172020);
}

TEST_F(MainWindowTest, ReturnAndEnterClickTheFocusedButton)
{
    ASSERT_TRUE(form->Button1->Focused());
    ErrorBoxWatcher watcher;
    // Save is focused and no file is open, so each key press ends in the box for an empty file
    // name.
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(watcher.Sentinel());
    QTest::keyClick(window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(watcher.Sentinel());
    ASSERT_EQ(watcher.Boxes.size(), 2u) << "Save ran for each key";
    EXPECT_EQ(watcher.Boxes[1].Text, "Cannot open file \"\". No such file or directory.");

    form->Button2->SetFocus();
    FileDialogAnswer answer("");
    // Return follows the focus to Open instead of a fixed default button, and the empty answer
    // closes the dialog without opening a file.
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(answer.Seen) << "Open ran";
    for (TButton* button : {form->Button1, form->Button2}) {
        const auto* widget = static_cast<QPushButton*>(WidgetFor(button));
        EXPECT_FALSE(widget->autoDefault() || widget->isDefault()) << button->Name() << " looks like no default button";
    }
}

TEST_F(MainWindowTest, TogglesAndRefreshFollowTheirOwnRules)
{
    std::vector<std::uint32_t> values = AllZero();
    values[1] = 1;
    values[2] = 2;
    values[3] = 255;
    values[4] = 257;
    // Values 2, 255 and 257 check how the file's bytes turn into flags. The file is sized to end
    // exactly at the table.
    Open(Target("target.bin", Versions[0].TableOffset + FlagTableSize, values));
    EXPECT_EQ(Status(), "Loaded.");
    EXPECT_EQ(form->Edit1->Text(), dir.File("target.bin"));
    const struct {
        int cell;
        std::uint8_t flagAfterOpen;
        char shownAfterOpen;
        std::uint8_t flagAfterClick;
        char shownAfterClick;
    } cases[] = {
        {0, 0, 'c', 1, 's'}, {1, 1, 's', 0, 'c'}, {2, 2, 'c', 0, 'c'}, {3, 255, 'c', 0, 'c'}, {4, 1, 's', 0, 'c'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellFlags[static_cast<std::size_t>(c.cell)], c.flagAfterOpen) << "cell " << c.cell;
        EXPECT_EQ(OverlayShown(c.cell), c.shownAfterOpen) << "cell " << c.cell;
        Click(window, CellPoint(c.cell));
        EXPECT_EQ(CellFlags[static_cast<std::size_t>(c.cell)], c.flagAfterClick) << "cell " << c.cell;
        EXPECT_EQ(OverlayShown(c.cell), c.shownAfterClick) << "cell " << c.cell;
    }
    Click(window, CellPoint(2));
    EXPECT_EQ(CellFlags[2], 1) << "the second click on a former 2 sets it";
    EXPECT_EQ(OverlayShown(2), 's');
}

TEST_F(MainWindowTest, MissingSetPictureStillFlipsTheFlag)
{
    // With the set picture gone, a click that sets a flag cannot draw it.
    fs::remove(dir.File("map/1.png"));
    ErrorBoxWatcher watcher;
    Click(window, CellPoint(5));
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_EQ(CellFlags[5], 1);
    EXPECT_EQ(OverlayShown(5), '-');
    ASSERT_EQ(watcher.Boxes.size(), 1u);
    EXPECT_EQ(watcher.Boxes[0].Text, "Cannot open file \"" + dir.File("map/1.png") + "\". No such file or directory.");
    // The clear picture still exists, so clearing again both flips the flag and draws the clear
    // mark.
    Click(window, CellPoint(5));
    EXPECT_EQ(CellFlags[5], 0);
    EXPECT_EQ(OverlayShown(5), 'c');
}

TEST_F(MainWindowTest, RefreshStopsAtTheFirstMissingPicture)
{
    fs::remove(dir.File("map/0.png"));
    std::vector<std::uint32_t> values(CellCount, 1);
    // Cell 0 is the only cleared flag, so the refresh meets the missing 0.png at the first cell
    // and draws no overlay at all.
    values[0] = 0;
    ErrorBoxWatcher watcher;
    Open(Target("target.bin", Versions[0].TableOffset + FlagTableSize, values));
    ASSERT_TRUE(watcher.Sentinel());
    ASSERT_EQ(watcher.Boxes.size(), 1u);
    EXPECT_EQ(CellFlags[0], 0);
    EXPECT_EQ(CellFlags[1], 1) << "the table was read before the refresh failed";
    for (int cell = 0; cell < CellCount; ++cell)
        EXPECT_EQ(OverlayShown(cell), '-') << "cell " << cell;
    EXPECT_EQ(Status(), "") << "Loaded. only after the refresh";
    EXPECT_EQ(form->Edit1->Text(), dir.File("target.bin")) << "the flags shown are this file's";
}

TEST_F(MainWindowTest, SaveAfterAFailedRefreshWritesIntoTheFileTheFlagsCameFrom)
{
    const std::string a = Target("a.bin", Versions[0].TableOffset + FlagTableSize, AllZero());
    const std::string b = Target("b.bin", Versions[0].TableOffset + FlagTableSize, std::vector<std::uint32_t>(CellCount, 1));
    Open(a);
    ASSERT_EQ(Status(), "Loaded.");
    // The next Open reads b's table of ones and then fails to draw set flags.
    fs::remove(dir.File("map/1.png"));
    {
        ErrorBoxWatcher watcher;
        Open(b);
        ASSERT_TRUE(watcher.Sentinel());
        ASSERT_EQ(watcher.Boxes.size(), 1u);
    }
    EXPECT_EQ(form->Edit1->Text(), b);
    // The failed refresh leaves the status from a, while the file name already shows b.
    EXPECT_EQ(Status(), "Loaded.") << "from the Open of a";
    // One flag clicked off, so that b's bytes tell a Save from no write at all.
    Click(window, CellPoint(0));
    ASSERT_EQ(CellFlags[0], 0);
    const TBytes aBefore = TempDir::Read(a);
    TBytes bExpected = TempDir::Read(b);
    // Clicking cell 0 turned b's 1 into 0; since FlagValueSize spacing puts cell 0's byte at the
    // table's start, only that byte should differ.
    bExpected[static_cast<std::size_t>(Versions[0].TableOffset)] = 0;
    ClickControl(form->Button1);
    EXPECT_EQ(Status(), "Saved.");
    EXPECT_EQ(TempDir::Read(a), aBefore) << "a keeps its own flags";
    EXPECT_EQ(TempDir::Read(b), bExpected) << "b gets the flags read from it, with the one clicked off";
}

TEST_F(MainWindowTest, FailedCommandsChangeNothing)
{
    const struct {
        const char* what;
        std::function<void()> action;
        std::string box;  // empty: no box
    } cases[] = {
        {"cancelled dialog", [&] { Open(""); }, ""},
        {"missing file", [&] { Open(dir.File("none.bin")); },
         "Cannot open file \"" + dir.File("none.bin") + "\". No such file or directory."},
        {"save with no file open", [&] { ClickControl(form->Button1); }, "Cannot open file \"\". No such file or directory."},
    };
    // The cases run one after another on the same window, so each also proves that the earlier
    // ones left no file, flag or status behind.
    for (const auto& c : cases) {
        ErrorBoxWatcher watcher;
        c.action();
        ASSERT_TRUE(watcher.Sentinel());
        if (c.box.empty()) {
            EXPECT_TRUE(watcher.Boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(watcher.Boxes.size(), 1u) << c.what;
            EXPECT_EQ(watcher.Boxes[0].Text, c.box) << c.what;
        }
        EXPECT_EQ(Status(), "") << c.what;
        EXPECT_EQ(form->Edit1->Text(), "") << c.what;
        EXPECT_EQ(OverlayShown(0), '-') << c.what;
        EXPECT_EQ(fs::current_path(), fs::path(dir.Path())) << c.what;
    }
}

TEST_F(MainWindowTest, SaveWritesTheTableIntoTheOpenedFileAtTheOffsetInForce)
{
    fs::create_directories(dir.File("elsewhere"));
    // The extra 10 bytes past the table let ExpectTableWritten check that Save touches nothing
    // beyond the table. The subfolder checks that the dialog does not change the current
    // directory.
    const std::string a = Target("elsewhere/a.bin", Versions[3].TableOffset + FlagTableSize + 10, AllZero());
    Open(a);
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path())) << "the dialog leaves the current directory";
    Click(window, CellPoint(0));
    Click(window, CellPoint(87));
    {
        ErrorBoxWatcher watcher;
        // A failed Open must keep a as the file Save writes to.
        Open(dir.File("missing.bin"));
        ASSERT_TRUE(watcher.Sentinel());
        EXPECT_EQ(watcher.Boxes.size(), 1u);
    }
    EXPECT_EQ(form->Edit1->Text(), a);
    QWidget* combo = WidgetFor(form->ComboBox1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    // Choosing the release after the flags are set shows that Save uses the offset in force when
    // it runs, not the one in force at Open.
    QTest::keyClicks(combo, "1.4.4");
    ASSERT_EQ(TableOffset, Versions[3].TableOffset);

    const TBytes before = TempDir::Read(a);
    ClickControl(form->Button1);
    EXPECT_EQ(Status(), "Saved.");
    const TBytes after = TempDir::Read(a);
    ExpectTableWritten(before, after, 3, {0, 87});
    ClickControl(form->Button1);
    EXPECT_EQ(TempDir::Read(a), after) << "a second save writes the same bytes";
    EXPECT_EQ(Status(), "Saved.");
    Open(a);
    EXPECT_EQ(Status(), "Loaded.");
}

TEST_F(MainWindowTest, APastedLabelChoosesTheReleaseThatSaveWritesAt)
{
    const std::string a = Target("a.bin", Versions[3].TableOffset + FlagTableSize, AllZero());
    Open(a);
    Click(window, CellPoint(5));
    QWidget* combo = WidgetFor(form->ComboBox1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, "1.4");
    ASSERT_EQ(TableOffset, Versions[2].TableOffset);
    // Lower case pasted text still matches the item. The field then shows the item's own spelling
    // and the matching offset takes effect.
    QGuiApplication::clipboard()->setText("1.4.4 (pwi)");
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->ComboBox1->Text(), "1.4.4 (PWI)");
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 3);
    EXPECT_EQ(TableOffset, Versions[3].TableOffset);

    const TBytes before = TempDir::Read(a);
    ClickControl(form->Button1);
    EXPECT_EQ(Status(), "Saved.");
    ExpectTableWritten(before, TempDir::Read(a), 3, {5});
}

TEST_F(MainWindowTest, ShortFileOpensUnchangedAndSaveGrowsIt)
{
    // 1000 bytes of 0xAB end far before any table offset, so Open has no table to read.
    const std::string shortFile = Target("short.bin", 1000);
    // A flag set before Open must survive Open, because nothing in the file replaces it.
    CellFlags[6] = 1;
    Open(shortFile);
    EXPECT_EQ(Status(), "Loaded.");
    EXPECT_EQ(CellFlags[6], 1);
    EXPECT_EQ(OverlayShown(6), 's');
    ClickControl(form->Button1);
    EXPECT_EQ(Status(), "Saved.");
    // Save extends the file so it ends exactly at the end of the table.
    EXPECT_EQ(fs::file_size(shortFile), static_cast<std::uintmax_t>(Versions[0].TableOffset + FlagTableSize));
}

TEST_F(MainWindowTest, ReadOnlyFileOpensButDoesNotSave)
{
    const std::string file = Target("locked.bin", Versions[0].TableOffset + FlagTableSize, std::vector<std::uint32_t>(CellCount, 1));
    ::chmod(file.c_str(), 0444);
    // Reading a read-only file still works.
    Open(file);
    EXPECT_EQ(Status(), "Loaded.");
    Click(window, CellPoint(0));
    const TBytes before = TempDir::Read(file);
    ErrorBoxWatcher watcher;
    ClickControl(form->Button1);
    ASSERT_TRUE(watcher.Sentinel());
    ASSERT_EQ(watcher.Boxes.size(), 1u);
    EXPECT_EQ(watcher.Boxes[0].Text, "Cannot open file \"" + file + "\". Permission denied.");
    // A failed Save keeps the earlier status and leaves every byte of the file unchanged.
    EXPECT_EQ(Status(), "Loaded.");
    EXPECT_EQ(TempDir::Read(file), before);
}
