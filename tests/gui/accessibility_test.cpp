// What assistive tools see through Qt's accessibility: roles, names, values, the cells' states and actions.
#include "ProgramForms.h"
#include "platform/testing/TempDir.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

QString Name(QAccessibleInterface* iface) { return iface->text(QAccessible::Name); }

class AccessibilityTest : public ProgramFormsTest {
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        window = WidgetFor(Form1);
        root = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(root, nullptr);
    }

    QObject* Overlay(int cell) const { return AccessibleObjectFor(Form1->Overlays[static_cast<std::size_t>(cell)]); }
    QAccessibleInterface* Cell(int cell) const { return QAccessible::queryAccessibleInterface(Overlay(cell)); }

    QPoint CellMiddle(int cell) const { return {64 * (cell % 8) + 32, (cell < 8 ? 0 : 64 * (cell / 8) - 2) + 32}; }

    QWidget* window = nullptr;
    QAccessibleInterface* root = nullptr;
};

TEST_F(AccessibilityTest, MainWindowReadsTheMapThenTheBarFromTheLeft)
{
    EXPECT_EQ(root->role(), QAccessible::Window);
    EXPECT_EQ(Name(root), "Vellmark");
    ASSERT_EQ(root->childCount(), 9);
    QAccessibleInterface* map = root->child(0);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->role(), QAccessible::Table);
    EXPECT_EQ(Name(map), "Map");
    ASSERT_EQ(map->childCount(), CellCount);

    // The cells by rows in the map, then the bar.
    const struct {
        QAccessibleInterface* parent;
        int index;
        QAccessible::Role role;
        const char* name;
        const TControl* control;
    } expected[] = {
        {map, 0, QAccessible::CheckBox, "Row 1, column 1", Form1->Overlays[0]},
        {map, 7, QAccessible::CheckBox, "Row 1, column 8", Form1->Overlays[7]},
        {map, 8, QAccessible::CheckBox, "Row 2, column 1", Form1->Overlays[8]},
        // One pixel lower than the rest of its row, and one pixel left of its tile.
        {map, 15, QAccessible::CheckBox, "Row 2, column 8", Form1->Overlays[15]},
        {map, 23, QAccessible::CheckBox, "Row 3, column 8", Form1->Overlays[23]},
        {map, 44, QAccessible::CheckBox, "Row 6, column 5", Form1->Overlays[44]},
        {map, 80, QAccessible::CheckBox, "Row 11, column 1", Form1->Overlays[80]},
        {map, 87, QAccessible::CheckBox, "Row 11, column 8", Form1->Overlays[87]},
        {root, 1, QAccessible::ComboBox, "Release", Form1->ComboBox1},
        {root, 2, QAccessible::Button, "Open", Form1->Button2},
        {root, 3, QAccessible::EditableText, "Target file", Form1->Edit1},
        {root, 4, QAccessible::Button, "Save", Form1->Button1},
        // Named by its text, empty at start.
        {root, 5, QAccessible::StatusBar, "", Form1->StatusBar1},
        {root, 6, QAccessible::RadioButton, "Map 1", Form1->RadioButton2},
        {root, 7, QAccessible::RadioButton, "Map 2", Form1->RadioButton1},
        // Named by the text it shows, which is what users of speech control say.
        {root, 8, QAccessible::Button, "© Tavik, 2026", Form1->Panel1},
    };
    for (const auto& e : expected) {
        QAccessibleInterface* child = e.parent->child(e.index);
        ASSERT_NE(child, nullptr) << e.index;
        EXPECT_EQ(child->role(), e.role) << e.index;
        EXPECT_EQ(Name(child), e.name) << e.index;
        EXPECT_EQ(child->object(), AccessibleObjectFor(e.control)) << e.name;
        EXPECT_EQ(e.parent->indexOfChild(child), e.index) << e.name;
        EXPECT_EQ(child->parent()->object(), e.parent->object()) << e.name;
    }

    // The tiles are pictures behind the cells, not objects of the window or of the map.
    for (int cell = 0; cell < CellCount; ++cell) {
        QObject* tile = AccessibleObjectFor(Form1->Tiles[static_cast<std::size_t>(cell)]);
        for (QAccessibleInterface* parent : {root, map}) {
            EXPECT_EQ(parent->indexOfChild(QAccessible::queryAccessibleInterface(tile)), -1) << cell;
            for (int i = 0; i < parent->childCount(); ++i)
                ASSERT_NE(parent->child(i)->object(), tile) << cell;
        }
    }

    // Every cell: an unchecked check box that can take the focus, without it, whose only action is Toggle.
    for (int cell = 0; cell < CellCount; ++cell) {
        const QAccessible::State state = Cell(cell)->state();
        EXPECT_TRUE(state.checkable && !state.checked && state.focusable && !state.focused) << cell;
        ASSERT_NE(Cell(cell)->actionInterface(), nullptr) << cell;
        EXPECT_EQ(Cell(cell)->actionInterface()->actionNames(), QStringList{"Toggle"}) << cell;
    }

    // A point belongs to the cell that takes its click: at x = 480 row 0 ends at y = 62.
    for (const auto& [point, cell] : {std::pair{QPoint(480, 62), 7}, std::pair{QPoint(480, 63), 15}}) {
        const QPoint global = window->mapToGlobal(point);
        QAccessibleInterface* at = root->childAt(global.x(), global.y());
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->object(), map->object());
        EXPECT_EQ(at->childAt(global.x(), global.y())->object(), Overlay(cell));
    }
}

TEST_F(AccessibilityTest, FieldsGiveTheirTextsAsValues)
{
    Form1->Edit1->SetText("/home/user/target.bin");
    Form1->StatusBar1->SetPanelText(0, "Loaded.");
    EXPECT_EQ(root->child(1)->text(QAccessible::Value), "1.3.4 (Ru)");
    EXPECT_EQ(root->child(3)->text(QAccessible::Value), "/home/user/target.bin");
    QAccessibleInterface* status = root->child(5);
    EXPECT_EQ(status->text(QAccessible::Value), "Loaded.");
    EXPECT_EQ(Name(status), "Loaded.") << "what it says is what it is called";
    EXPECT_EQ(status->text(QAccessible::Description), "Status");
    ASSERT_NE(status->textInterface(), nullptr);
    EXPECT_EQ(status->textInterface()->text(0, status->textInterface()->characterCount()), "Loaded.");
    // Its one child is the notification that tells each new text.
    ASSERT_EQ(status->childCount(), 1);
    QAccessibleInterface* note = status->child(0);
    EXPECT_EQ(note->role(), QAccessible::Notification);
    EXPECT_EQ(Name(note), "Loaded.");
    EXPECT_FALSE(note->state().invisible);
    EXPECT_EQ(note->parent()->object(), status->object());
    EXPECT_EQ(status->indexOfChild(note), 0);
    Form1->StatusBar1->SetPanelText(0, "");
    EXPECT_TRUE(note->state().invisible) << "nothing to tell";
    // The credit line: what it shows is its name, what it does its description.
    EXPECT_EQ(Name(root->child(8)), QString::fromStdString(Form1->Panel1->Caption()));
    EXPECT_EQ(root->child(8)->text(QAccessible::Description), "About Vellmark");
}

TEST_F(AccessibilityTest, CellStateFollowsItsFlagThroughActionClickAndOpen)
{
    QAccessibleActionInterface* action = Cell(9)->actionInterface();
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(CellFlags[9], 1);
    EXPECT_TRUE(Cell(9)->state().checked);
    // The same toggle as a click: the set picture is shown.
    EXPECT_GT(Form1->Overlays[9]->Picture()->Width(), 0);

    Click(window, CellMiddle(9));
    EXPECT_EQ(CellFlags[9], 0);
    EXPECT_FALSE(Cell(9)->state().checked);

    // Open: a flag of 2 shows the clear picture and is neither checked nor clear, told as checked with its
    // value.
    TempDir dir;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(TableOffset) + FlagTableSize, 0);
    bytes[static_cast<std::size_t>(TableOffset) + 4 * 9] = 2;
    bytes[static_cast<std::size_t>(TableOffset) + 4 * 30] = 1;
    const std::string target = dir.Write("target.bin", bytes);
    {
        FileDialogAnswer answer(target);
        Click(WidgetFor(Form1->Button2), {10, 10});
        ASSERT_TRUE(answer.Seen);
    }
    EXPECT_TRUE(Cell(9)->state().checked);
    EXPECT_TRUE(Cell(30)->state().checked);
    EXPECT_FALSE(Cell(31)->state().checked);
}

TEST_F(AccessibilityTest, CellActionShowsTheErrorOfAMissingPictureInAnAlert)
{
    TempDir empty;
    fs::current_path(empty.Path());
    struct {
        bool seen = false;
        QAccessible::Role role = QAccessible::NoRole;
        QString name, description, caption, text;
    } alert;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&alert] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        alert = {true, iface->role(), Name(iface), iface->text(QAccessible::Description), box->windowTitle(), box->text()};
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);

    Cell(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(QTest::qWaitFor([&alert] { return alert.seen; }, 2000));

    EXPECT_EQ(alert.role, QAccessible::AlertMessage);
    EXPECT_EQ(alert.name, alert.caption);
    EXPECT_TRUE(alert.text.startsWith("Cannot open file")) << alert.text.toStdString();
    // The text is read from the box's label; a description repeating it would be read a second time.
    EXPECT_FALSE(alert.description.contains(alert.text)) << alert.description.toStdString();
    // The flag changed before the picture failed, and the state tells the flag.
    EXPECT_EQ(CellFlags[0], 1);
    EXPECT_TRUE(Cell(0)->state().checked);
}

TEST_F(AccessibilityTest, AboutWindowOpensFromTheCreditLineAction)
{
    root->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QWidget* about = WidgetFor(Form2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));

    QAccessibleInterface* aboutRoot = QAccessible::queryAccessibleInterface(about);
    EXPECT_EQ(aboutRoot->role(), QAccessible::Window);
    EXPECT_EQ(Name(aboutRoot), "About Vellmark");
    EXPECT_TRUE(about->windowTitle().isEmpty());
    ASSERT_EQ(aboutRoot->childCount(), 3);
    const struct {
        QAccessible::Role role;
        const char* name;
    } expected[] = {
        {QAccessible::Graphic, "Portrait of Tavik"},
        // A short name, since its role is read after it; what to do with it is its description.
        {QAccessible::Slider, "Close"},
        {QAccessible::StaticText, "Tavik"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(aboutRoot->child(i)->role(), expected[i].role) << i;
        EXPECT_EQ(Name(aboutRoot->child(i)), expected[i].name) << i;
    }
    EXPECT_EQ(aboutRoot->child(1)->text(QAccessible::Description), "Move to the end to close");
    EXPECT_EQ(aboutRoot->child(0)->actionInterface(), nullptr);
    QAccessibleValueInterface* slider = aboutRoot->child(1)->valueInterface();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimumValue().toInt(), 0);
    EXPECT_EQ(slider->maximumValue().toInt(), 1000);
    EXPECT_EQ(slider->currentValue().toInt(), 0);
}

} // namespace
