// The controls' own state and rules, on a native side of the test's own that records what it is told.
#include "native_comctrls.h"
#include "native_extctrls.h"
#include "native_forms.h"
#include "native_stdctrls.h"

#include "platform/comctrls.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/stdctrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One native side for every class: what a control told it, and the state a toolkit would keep.
struct TFakeNative : TNativeControl, TComboBoxNative, TRadioButtonNative, TLabelNative, TImageNative,
                     TPictureGridNative, TPanelNative, TStatusBarNative, TTrackBarNative, TFormNative {
    // The fake keeps the control it serves so that SetChecked can report a toggle back to that
    // same control.
    explicit TFakeNative(TControl* control) : Control(control) {}

    // Each setter only records a tag in Told; the tests compare these tags to learn which native
    // calls a control made and how many.
    void SetParent(TWinControl*) override { Told.push_back("parent"); }
    void SetBounds(const TRect&) override { Told.push_back("bounds"); }
    void SetShown(bool) override { Told.push_back("shown"); }
    void SetEnabled(bool) override { Told.push_back("enabled"); }
    void SetFont(const TFont&) override { Told.push_back("font"); }
    void SetColor(TColor) override { Told.push_back("colour"); }
    void SetAccessibleName(const std::string&) override { Told.push_back("name"); }
    void SetAccessibleDescription(const std::string&) override { Told.push_back("description"); }
    // Text is stored as well as recorded, so GetText, TextSize and the tests that read
    // NativeOf(...).Text see what was last set.
    void SetText(const std::string& value) override
    {
        Told.push_back("text");
        Text = value;
    }
    std::string GetText() const override { return Text; }
    // HasFocus is never set by the fake itself; the picture grid test sets it directly to stand
    // for the toolkit giving focus.
    bool Focused() const override { return HasFocus; }

    // A combo box as Qt keeps one: the first item added is selected, a selection shows its label.
    int GetItemIndex() const override { return Index; }
    // Like the toolkit, selecting shows the item's label, and -1 empties the text. value must be
    // -1 or an index inside Items.
    void SetItemIndex(int value) override
    {
        Index = value;
        Text = value >= 0 ? Items[static_cast<std::size_t>(value)] : std::string();
    }
    // The first item added to a list with no selection becomes selected here, so the ComboBox
    // test's ItemIndex of -1 after two AddItem calls is kept by the control, not by this fake.
    void AddItem(const std::string& item) override
    {
        Items.push_back(item);
        if (Index < 0 && Items.size() == 1)
            SetItemIndex(0);
    }
    // Replaces the text and leaves Index as it is; the flag is ignored.
    void SetEditText(const std::string& value, bool) override { Text = value; }

    // A radio button tells every change of its state, whoever made it.
    bool GetChecked() const override { return Checked; }
    // An unchanged state returns early; any real change, whether the program or the user made it,
    // calls the control's Toggled hook. The cast holds only when the fake serves a TRadioButton,
    // which is the only class whose control calls SetChecked in these tests.
    void SetChecked(bool value) override
    {
        if (value == Checked)
            return;
        Checked = value;
        TWidgetsetAccess<TRadioButton>::Toggled(static_cast<TRadioButton*>(Control), value);
    }

    // 7 pixels per byte of text by 13 high, so the caption "abc" measures 21 x 13, which is the
    // size the Label test expects.
    void TextSize(int& width, int& height) const override
    {
        width = 7 * static_cast<int>(Text.size());
        height = 13;
    }
    bool HostShown() const override { return true; }

    void PictureChanged(const picture_readers::TPixels*) override {}
    void StateChanged() override {}

    // Records the cell the cursor left; a new grid's first move from its starting cell gives
    // "cursor from 0".
    void CursorMoved(int old) override { Told.push_back("cursor from " + std::to_string(old)); }
    void GridGone() override {}

    void SetTabStop(bool) override { Told.push_back("tab stop"); }

    void AddPanel(int) override {}
    void SetPanelText(int, const std::string&) override { Told.push_back("panel text"); }

    // A slider keeps its position inside its range.
    int GetPosition() const override { return Position; }
    // Position is clamped into Min..Max: with the starting range 0..10, SetPosition(99) leaves 10.
    void SetPosition(int value) override { Position = std::clamp(value, Min, Max); }
    int GetMin() const override { return Min; }
    int GetMax() const override { return Max; }
    // Narrowing the range clamps the current position again: at 10, SetRange(0, 6) leaves 6, which
    // the TrackBar test counts as a move.
    void SetRange(int min, int max) override
    {
        Min = min;
        Max = max;
        Position = std::clamp(Position, Min, Max);
    }

    void SetClientSize(int width, int height) override
    {
        ClientW = width;
        ClientH = height;
    }
    int ClientWidth() const override { return ClientW; }
    int ClientHeight() const override { return ClientH; }
    void SetIcon(const std::vector<std::string>&) override {}
    // Keeps the size and tab chain the form asked for, so the layout test can compare them after
    // loading a design.
    void ApplyLayout(int width, int height, TBorderStyle, bool, const std::vector<TWinControl*>& chain) override
    {
        LaidOut = {width, height};
        Chain = chain;
    }
    // "first show" is recorded only when the form says this is its first showing; every later
    // showing records "show".
    void ShowWindow(bool first, bool, bool, bool) override { Told.push_back(first ? "first show" : "show"); }
    void HideWindow() override { Told.push_back("hide"); }

    // The control this fake was made for; the fake does not own it.
    TControl* Control;
    std::vector<std::string> Told;
    bool HasFocus = false;
    std::string Text;
    int Index = -1;
    std::vector<std::string> Items;
    bool Checked = false;
    // A new slider starts at 0 in the range 0..10, the state the TrackBar steps begin from.
    int Position = 0;
    int Min = 0;
    int Max = 10;
    int ClientW = 0;
    int ClientH = 0;
    std::vector<int> LaidOut;
    std::vector<TWinControl*> Chain;
};

// Sets the factory for T so that each T constructed afterwards gets a new TFakeNative bound to it.
template <class T>
void Fake()
{
    NativeFactory<T> = [](T* control) -> TNativeControl* { return new TFakeNative(control); };
}

// The comma operator runs every Fake<T> once when this file's statics are initialised, before main
// runs any test; Faked is then true. Each listed class must be faked before a control of that
// class is made.
const bool Faked = (Fake<TButton>(), Fake<TComboBox>(), Fake<TForm>(), Fake<TImage>(), Fake<TLabel>(),
                    Fake<TPanel>(), Fake<TPictureGrid>(), Fake<TRadioButton>(), Fake<TStatusBar>(),
                    Fake<TTrackBar>(), true);

// The cast is unchecked, so it holds only for controls of a class faked above.
TFakeNative& NativeOf(const TControl& control)
{
    return *static_cast<TFakeNative*>(control.Native());
}

// What the native side is told while Act runs.
std::vector<std::string> ToldDuring(const TControl& control, const std::function<void()>& Act)
{
    // Clearing first drops whatever construction or earlier steps told, so the result holds only
    // the calls Act made.
    NativeOf(control).Told.clear();
    Act();
    return NativeOf(control).Told;
}

using TTold = std::vector<std::string>;

// Each setter tells the native side on a change and says nothing when given the value it already
// has. A fresh button per case keeps one case's value from already being current in the next.
TEST(Controls, SettersTellTheNativeSideOfAChangeOnlyOnce)
{
    // Also keeps the static initialiser above from being dropped as unused.
    ASSERT_TRUE(Faked);
    TFont bold;
    bold.Bold = true;
    struct TCase {
        const char* Told;
        std::function<void(TButton&)> Set;
    };
    const TCase cases[] = {
        {"bounds", [](TButton& c) { c.SetBounds(1, 2, 30, 40); }},
        {"shown", [](TButton& c) { c.SetVisible(false); }},
        {"enabled", [](TButton& c) { c.SetEnabled(false); }},
        {"font", [bold](TButton& c) { c.SetFont(bold); }},
        {"colour", [](TButton& c) { c.SetColor(clWhite); }},
        {"name", [](TButton& c) { c.SetAccessibleName("Open"); }},
        {"description", [](TButton& c) { c.SetAccessibleDescription("Opens a file"); }},
        {"text", [](TButton& c) { c.SetCaption("Open"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Told);
        TButton button(nullptr);
        EXPECT_EQ(ToldDuring(button, [&] { c.Set(button); }), TTold{c.Told});
        // The same value a second time is no change, so nothing is told.
        EXPECT_EQ(ToldDuring(button, [&] { c.Set(button); }), TTold{});
    }
    // A font that changes in one field is a change.
    TButton button(nullptr);
    // The first SetFont makes bold the current font, so the comparison below is between two fonts
    // that differ only in Height.
    button.SetFont(bold);
    TFont bigger = bold;
    bigger.Height = 20;
    EXPECT_EQ(ToldDuring(button, [&] { button.SetFont(bigger); }), TTold{"font"});

    TPanel panel(nullptr);
    EXPECT_EQ(ToldDuring(panel, [&] { panel.SetTabStop(true); }), TTold{"tab stop"});
    EXPECT_EQ(ToldDuring(panel, [&] { panel.SetTabStop(true); }), TTold{});
    EXPECT_TRUE(panel.TabStop());

    // The status bar tells every text set, the same one again too: each is news to assistive tools.
    TStatusBar bar(nullptr);
    bar.AddPanel(100);
    bar.SetPanelText(0, "Saved.");
    // Telling the native side goes through even though "Saved." is already the panel's text,
    // unlike the setters above.
    EXPECT_EQ(ToldDuring(bar, [&] { bar.SetPanelText(0, "Saved."); }), TTold{"panel text"});
    EXPECT_EQ(bar.PanelText(0), "Saved.");
}

// A parent keeps its children in the order they joined it. Moving, destroying and clearing the
// parent each remove the child from its old list and keep the others in order.
TEST(Controls, ParentsListTheirControlsInTheOrderTheyCame)
{
    TPanel first(nullptr);
    TPanel second(nullptr);
    // Collects the children through the index accessors, so the order compared is the parent's
    // own.
    auto names = [](const TWinControl& parent) {
        std::vector<const TControl*> controls;
        for (int i = 0; i < parent.ControlCount(); ++i)
            controls.push_back(parent.Controls(i));
        return controls;
    };
    // Made on the heap so the test can destroy it while its parent lives, at the reset below.
    auto a = std::make_unique<TButton>(nullptr);
    TImage b(nullptr);
    TButton c(nullptr);
    a->SetParent(&first);
    b.SetParent(&first);
    c.SetParent(&first);
    EXPECT_EQ(names(first), (std::vector<const TControl*>{a.get(), &b, &c}));
    // Moving to another parent puts it in front there; setting the same parent again changes nothing.
    EXPECT_EQ(ToldDuring(b, [&] { b.SetParent(&second); }), TTold{"parent"});
    EXPECT_EQ(ToldDuring(b, [&] { b.SetParent(&second); }), TTold{});
    // Removing b closes the gap: c follows a directly.
    EXPECT_EQ(names(first), (std::vector<const TControl*>{a.get(), &c}));
    EXPECT_EQ(names(second), (std::vector<const TControl*>{&b}));
    a.reset();
    EXPECT_EQ(names(first), (std::vector<const TControl*>{&c}));
    // A null parent detaches the control: it leaves the list and Parent() is null.
    c.SetParent(nullptr);
    EXPECT_EQ(first.ControlCount(), 0);
    EXPECT_EQ(c.Parent(), nullptr);
}

// Builds a design value from its text and optional list items; Bounds and Font.Style pass their
// parts as items with empty text.
TDesignValue Value(const std::string& text, std::vector<std::string> items = {})
{
    return {text, std::move(items)};
}

// Properties read from a design set the control's state as its setters would. A misspelt name, an
// unknown colour or a wrong count of numbers throws, and the refused Bounds leaves the earlier
// bounds as they were.
TEST(Controls, DesignPropertiesSetTheStateAndRefuseWhatTheyDoNotKnow)
{
    TButton button(nullptr);
    button.SetName("Button1");
    button.SetDesignProperty("Bounds", Value("", {"10", "20", "75", "25"}));
    button.SetDesignProperty("Visible", Value("False"));
    button.SetDesignProperty("Enabled", Value("False"));
    button.SetDesignProperty("Color", Value("clBtnFace"));
    button.SetDesignProperty("Font.Name", Value("Tahoma"));
    button.SetDesignProperty("Font.Height", Value("11"));
    button.SetDesignProperty("Font.Style", Value("", {"fsBold"}));
    button.SetDesignProperty("Font.Color", Value("clWhite"));
    button.SetDesignProperty("Caption", Value("Save"));
    button.SetDesignProperty("TabOrder", Value("3"));
    button.SetDesignProperty("AccessibleName", Value("Save the table"));
    EXPECT_EQ(button.BoundsRect(), Bounds(10, 20, 75, 25));
    EXPECT_FALSE(button.Visible());
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.Color(), clBtnFace);
    // "fsBold" in the style set shows up as the font's bold field, and "11" as its height.
    EXPECT_EQ(button.Font(), (TFont{"Tahoma", 11, true, clWhite}));
    EXPECT_EQ(button.Caption(), "Save");
    // A design Caption reaches the native text like SetCaption does.
    EXPECT_EQ(NativeOf(button).Text, "Save");
    EXPECT_EQ(button.TabOrder(), 3);
    EXPECT_EQ(button.AccessibleName(), "Save the table");

    struct TRefused {
        const char* Name;
        TDesignValue Given;
        const char* Message;
    };
    // Names are matched exactly, so "Colour" is an unknown property and the message names the
    // component. A nullptr Message means only that the value is refused; the text of the error is
    // not compared.
    const TRefused refused[] = {
        {"Colour", Value("clRed"), "Unknown property Colour of Button1"},
        {"Color", Value("clRed"), "Unknown colour \"clRed\""},
        {"Font.Color", Value("red"), "Unknown colour \"red\""},
        {"Bounds", Value("", {"1", "2", "3"}), nullptr},
    };
    for (const TRefused& r : refused) {
        SCOPED_TRACE(r.Name);
        try {
            button.SetDesignProperty(r.Name, r.Given);
            // Reached only if SetDesignProperty returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            if (r.Message) {
                EXPECT_EQ(e.Message(), r.Message);
            }
        }
    }
    EXPECT_EQ(button.BoundsRect(), Bounds(10, 20, 75, 25));
}

// TabChain orders by tab order and, for equal orders, by the order the controls were made; -1
// leaves a control out. {3, 1, 3, 1} sorts to the two 1s (controls 1 and 3), then the two 3s (0
// and 2), giving {1, 3, 0, 2}; {1, -1, 0} gives {2, 0}.
TEST(Forms, TabChainFollowsTabOrderThenTheOrderOfMaking)
{
    struct TCase {
        std::vector<int> TabOrders;  // of the controls in the order they are made; -1: none
        std::vector<int> Chain;      // the controls, by the order they were made
    };
    const TCase cases[] = {
        {{}, {}},
        {{0, 1, 2}, {0, 1, 2}},
        {{2, 0, 1}, {1, 2, 0}},
        {{1, -1, 0}, {2, 0}},
        {{0, 0, 0}, {0, 1, 2}},
        {{3, 1, 3, 1}, {1, 3, 0, 2}},
        {{-1, -1}, {}},
    };
    for (const TCase& c : cases) {
        TPanel parent(nullptr);
        std::vector<std::unique_ptr<TButton>> buttons;
        for (int order : c.TabOrders) {
            buttons.push_back(std::make_unique<TButton>(nullptr));
            buttons.back()->SetParent(&parent);
            buttons.back()->SetTabOrder(order);
        }
        // A graphic control never joins the chain.
        TImage image(nullptr);
        image.SetParent(&parent);
        std::vector<TWinControl*> expected;
        for (int index : c.Chain)
            expected.push_back(buttons[static_cast<std::size_t>(index)].get());
        EXPECT_EQ(TForm::TabChain(parent), expected);
    }
}

// With AutoSize the form fits its controls: the rightmost edge is Button2's 100 + 20 = 120, the
// lowest is Button1's 300 + 25 = 325, and the designed 500 x 400 is ignored. Button2's TabOrder 0
// puts it before Button1, and the image is not in the chain.
const char kAutoSized[] = "object Form: TTestForm\n  AutoSize = True\n  ClientWidth = 500\n  ClientHeight = 400\n"
                          "  object Button1: TButton\n    Bounds = 10, 300, 75, 25\n    TabOrder = 1\n  end\n"
                          "  object Image1: TImage\n    Bounds = 40, 20, 64, 64\n  end\n"
                          "  object Button2: TButton\n    Bounds = 100, 5, 20, 20\n    TabOrder = 0\n  end\nend\n";
// Without AutoSize the designed client size of 500 x 400 is the size laid out.
const char kDesignedSize[] = "object Form: TTestForm\n  ClientWidth = 500\n  ClientHeight = 400\n"
                             "  object Button1: TButton\n    Bounds = 10, 300, 75, 25\n  end\nend\n";
// Registers both texts as resources under the names the forms load; the minus one leaves out the
// array's terminating zero byte.
const TResourceRegistration kForms[] = {
    {"autosized.design", reinterpret_cast<const unsigned char*>(kAutoSized), sizeof kAutoSized - 1},
    {"designed.design", reinterpret_cast<const unsigned char*>(kDesignedSize), sizeof kDesignedSize - 1},
};
// The design reader can make only registered classes, so both classes named in the designs are
// registered before any form is loaded.
const bool FormClassesRegistered = (RegisterComponentClass(ComponentClass<TButton>("TButton")),
                                    RegisterComponentClass(ComponentClass<TImage>("TImage")), true);

class TTestForm : public TForm {
public:
    // Loads the design while constructing; its resolver returns an empty event for any handler
    // name, and neither design names one.
    TTestForm(TComponent* owner, const std::string& design) : TForm(owner)
    {
        LoadDesign(design, [](const std::string&) -> TNotifyEvent { return {}; });
    }
};

TEST(Forms, LayoutFitsAnAutoSizedFormToItsControlsAndKeepsADesignedSizeOtherwise)
{
    ASSERT_TRUE(FormClassesRegistered);
    TTestForm fitted(nullptr, "autosized.design");
    EXPECT_EQ(NativeOf(fitted).LaidOut, (std::vector<int>{120, 325}));
    EXPECT_EQ(NativeOf(fitted).Chain,
              (std::vector<TWinControl*>{fitted.Find<TButton>("Button2"), fitted.Find<TButton>("Button1")}));
    TTestForm designed(nullptr, "designed.design");
    EXPECT_EQ(NativeOf(designed).LaidOut, (std::vector<int>{500, 400}));

    // Placed at the first showing only; hiding and showing what is already so tells nothing.
    EXPECT_EQ(ToldDuring(designed, [&] { designed.Show(); }), (TTold{"shown", "first show"}));
    EXPECT_EQ(ToldDuring(designed, [&] { designed.Show(); }), TTold{});
    // The second Hide tells nothing, since the form is already hidden.
    EXPECT_EQ(ToldDuring(designed, [&] { designed.Hide(); designed.Hide(); designed.Show(); }),
              (TTold{"shown", "hide", "shown", "show"}));
}

// Six 64 x 64 images in three columns, 64 apart across and 62 down, so the grid's rectangle runs
// from (100, 50) to 100 + 128 + 64 = 292 and 50 + 62 + 64 = 176, with 6 / 3 = 2 rows. The cursor
// starts on cell 0, moves only to an existing cell, follows a click only while focused, and stays
// on a cell as cells go.
TEST(PictureGrid, CellsGiveTheGridTheirRectangleAndTheCursorStaysOnACell)
{
    TPanel parent(nullptr);
    std::vector<std::unique_ptr<TImage>> images;
    std::vector<TImage*> cells;
    for (int i = 0; i < 6; ++i) {
        images.push_back(std::make_unique<TImage>(nullptr));
        images.back()->SetParent(&parent);
        images.back()->SetBounds(100 + 64 * (i % 3), 50 + 62 * (i / 3), 64, 64);
        cells.push_back(images.back().get());
    }
    TPictureGrid grid(nullptr);
    grid.SetParent(&parent);
    grid.SetCells(cells, 3);
    EXPECT_EQ(grid.BoundsRect(), (TRect{100, 50, 292, 176}));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellIndex(cells[4]), 4);
    EXPECT_EQ(cells[4]->CellHolder(), &grid);

    // Moves inside the cells are told, with the cell left; others are not.
    EXPECT_EQ(ToldDuring(grid, [&] { grid.SetCursorCell(4); }), TTold{"cursor from 0"});
    // Cell 4 is already current, 6 is past the last index, 5, and -1 is outside too, so none of
    // them moves the cursor.
    EXPECT_EQ(ToldDuring(grid, [&] {
                  grid.SetCursorCell(4);
                  grid.SetCursorCell(6);
                  grid.SetCursorCell(-1);
              }),
              TTold{});
    EXPECT_EQ(grid.CursorCell(), 4);

    // A click moves the cursor only while the grid has the focus, which is also when a cell has it.
    grid.CellClicking(cells[1]);
    EXPECT_EQ(grid.CursorCell(), 4);
    EXPECT_FALSE(grid.CellFocused(cells[4]));
    // Stands for the toolkit giving the grid focus.
    NativeOf(grid).HasFocus = true;
    grid.CellClicking(cells[1]);
    EXPECT_EQ(grid.CursorCell(), 1);
    EXPECT_TRUE(grid.CellFocused(cells[1]));
    EXPECT_FALSE(grid.CellFocused(cells[2]));

    // A cell that goes leaves the grid; the cursor stays on a cell that is there.
    grid.SetCursorCell(5);
    // Destroying the cell under the cursor leaves 5 cells, and the cursor falls back to the last
    // one left, 4.
    images[5].reset();
    EXPECT_EQ(grid.CellCount(), 5);
    EXPECT_EQ(grid.CursorCell(), 4);
    // Destroying the first cell moves each later one down an index, so the old cells[1] becomes
    // cell 0.
    images[0].reset();
    EXPECT_EQ(grid.Cells(0), cells[1]);

    // Cells given anew are held anew; the old ones are let go.
    grid.SetCells({cells[3]}, 1);
    EXPECT_EQ(cells[3]->CellHolder(), &grid);
    EXPECT_EQ(cells[1]->CellHolder(), nullptr);
    EXPECT_EQ(grid.CellIndex(cells[1]), -1);
    EXPECT_EQ(grid.CursorCell(), 0);
}

// The grid's destructor clears the holder of each cell it still holds, so a cell never keeps a
// pointer to a destroyed grid.
TEST(PictureGrid, CellsOutliveTheirGrid)
{
    TImage cell(nullptr);
    {
        TPictureGrid grid(nullptr);
        grid.SetCells({&cell}, 1);
        EXPECT_EQ(cell.CellHolder(), &grid);
    }
    EXPECT_EQ(cell.CellHolder(), nullptr);
}

// The combo box keeps no selection while items are added to a list that has none, whatever its
// native side does. Only the selected item's exact label keeps a selection, and an index outside
// the list clears both selection and text.
TEST(ComboBox, ItemsAndTextKeepTheSelectionRules)
{
    TComboBox combo(nullptr);
    combo.SetText("typed");
    // A list without a selection keeps none, and its text, as items come.
    combo.AddItem("1.2.0");
    combo.AddItem("1.3.4");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "typed");
    EXPECT_EQ(combo.ItemCount(), 2);
    EXPECT_EQ(combo.Items(1), "1.3.4");
    // Reading past the last item throws, and the message gives the index asked for.
    try {
        combo.Items(2);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (2)");
    }

    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "1.3.4");
    // The selected item's own label keeps it selected; any other text leaves none.
    combo.SetText("1.3.4");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetText("1.3");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "1.3");
    // An index outside the list selects nothing and clears the text.
    combo.SetItemIndex(0);
    // 2 is one past the last index of two items, so it is outside the list even though it is not
    // negative.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

// OnChange counts only real moves of the position, whether a setter, a new range or a design
// property caused them. Design Max 3 pulls 6 down to 3. Design Min 5 then lies above both the
// position and Max, so the position goes to 5 and Max rises to 5 as well.
TEST(TrackBar, AChangeByTheProgramReportsOnlyWhenThePositionMoves)
{
    TTrackBar slider(nullptr);
    int reports = 0;
    slider.OnChange = [&reports](TObject*) { ++reports; };
    struct TStep {
        const char* What;
        std::function<void()> Do;
        int Position;
        int Reports;
    };
    const TStep steps[] = {
        {"to 4", [&] { slider.SetPosition(4); }, 4, 1},
        {"to 4 again", [&] { slider.SetPosition(4); }, 4, 1},
        {"past the end", [&] { slider.SetPosition(99); }, 10, 2},
        {"past the end again", [&] { slider.SetPosition(11); }, 10, 2},
        {"a range that holds it", [&] { slider.SetRange(0, 20); }, 10, 2},
        {"a range that moves it", [&] { slider.SetRange(0, 6); }, 6, 3},
        {"the same range", [&] { slider.SetRange(0, 6); }, 6, 3},
        {"design Max below it", [&] { slider.SetDesignProperty("Max", Value("3")); }, 3, 4},
        {"design Min above it", [&] { slider.SetDesignProperty("Min", Value("5")); }, 5, 5},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        step.Do();
        EXPECT_EQ(slider.Position(), step.Position);
        EXPECT_EQ(reports, step.Reports);
    }
    EXPECT_EQ(slider.Min(), 5);
    EXPECT_EQ(slider.Max(), 5);
}

// The fake's SetChecked passes every change on to Toggled, so the control itself must tell its own
// and design changes from the user's. None of the first three runs OnClick; of the two widgetset
// reports, only the check does.
TEST(RadioButton, OnlyTheUsersCheckOfAnUncheckedButtonRunsItsClick)
{
    TRadioButton button(nullptr);
    int clicks = 0;
    button.OnClick = [&clicks](TObject*) { ++clicks; };
    button.SetChecked(true);
    button.SetChecked(false);
    button.SetDesignProperty("Checked", Value("True"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.Checked());
    // The user's choice, as the widgetset reports it: checking runs the click, unchecking does not.
    TWidgetsetAccess<TRadioButton>::Toggled(&button, false);
    TWidgetsetAccess<TRadioButton>::Toggled(&button, true);
    EXPECT_EQ(clicks, 1);
}

// A label measures its caption and takes that size, keeping its top-left corner: "abc" is 7 x 3 =
// 21 wide and 13 high at (30, 40). A designed size is replaced the same way.
TEST(Label, SizesItselfToItsCaptionKeepingItsCorner)
{
    TLabel label(nullptr);
    label.SetBounds(30, 40, 200, 100);
    EXPECT_EQ(label.BoundsRect(), Bounds(30, 40, 200, 100));
    label.SetCaption("abc");
    EXPECT_EQ(label.BoundsRect(), Bounds(30, 40, 21, 13));
    // A designed size is only a starting point.
    label.SetDesignProperty("Bounds", Value("", {"5", "6", "300", "300"}));
    EXPECT_EQ(label.BoundsRect(), Bounds(5, 6, 21, 13));
}

} // namespace
