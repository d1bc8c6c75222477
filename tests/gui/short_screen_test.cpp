// The main window on a screen lower than itself, where it scrolls (these tests run on such a screen of
// their own): the first focus and the grid's cursor stay in view.
#include "ProgramForms.h"

#include <QAbstractScrollArea>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ShortScreenTest : public ProgramFormsTest {
protected:
    // Shown as the program shows it, so that the window is fitted to the screen.
    void ShowMainForm() override
    {
        window = WidgetFor(Form1);
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        scrolled = window->findChild<QAbstractScrollArea*>();
        ASSERT_TRUE(scrolled) << "the screen is lower than the window";
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window->windowHandle(), key, modifiers); }

    // Where a rectangle of the client shows in the part of it the window shows.
    bool Shown(const QRect& inClient) const
    {
        const QWidget* client = HostFor(Form1->Overlays[0]);
        const QRect rect(client->mapTo(scrolled->viewport(), inClient.topLeft()), inClient.size());
        return scrolled->viewport()->rect().contains(rect);
    }
    bool CellShown(int cell) const
    {
        const TImage* overlay = Form1->Overlays[static_cast<std::size_t>(cell)];
        return Shown({overlay->Left(), overlay->Top(), overlay->Width(), overlay->Height()});
    }

    QWidget* window = nullptr;
    QAbstractScrollArea* scrolled = nullptr;
};

TEST_F(ShortScreenTest, FirstFocusIsInView)
{
    const TButton* save = Form1->Button1;
    ASSERT_TRUE(save->Focused());
    EXPECT_TRUE(Shown({save->Left(), save->Top(), save->Width(), save->Height()}));
}

TEST_F(ShortScreenTest, TheCursorsCellIsInViewWhereverTheKeysTakeIt)
{
    TPictureGrid* grid = Form1->PictureGrid1;
    Key(Qt::Key_Tab);
    ASSERT_TRUE(grid->Focused());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int cell;
    } moves[] = {
        {Qt::Key_End, Qt::ControlModifier, 87}, {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_PageDown, {}, 80},            {Qt::Key_PageUp, {}, 0},
        {Qt::Key_Down, {}, 8},
    };
    for (const auto& move : moves) {
        Key(move.key, move.modifiers);
        ASSERT_EQ(grid->CursorCell(), move.cell);
        EXPECT_TRUE(CellShown(move.cell)) << "cell " << move.cell;
    }
    // Back into the grid from Save, at the bottom, with the cursor at the top and the other way round.
    for (int cell : {0, 87}) {
        grid->SetCursorCell(cell);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(Form1->Button1->Focused());
        Key(Qt::Key_Tab);
        ASSERT_TRUE(grid->Focused());
        EXPECT_TRUE(CellShown(cell)) << "cell " << cell << " after Tab";
    }
}

} // namespace
