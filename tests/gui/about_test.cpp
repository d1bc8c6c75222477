// The about window with the main window: shown by the credit line, hidden by its slider at 1000.
#include "ProgramForms.h"

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture that, after the base setup, holds the about window's widget and its slider; every test
// reaches the window only by clicking the credit line, as a user would.
class AboutTest : public ProgramFormsTest {
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        // A fatal failure in the base setup leaves the forms unusable, so the lookups below are
        // skipped.
        if (HasFatalFailure())
            return;
        about = WidgetFor(Form2);
        // The cast takes the track bar's widget to be a QSlider; HandleX and the key clicks rely
        // on that.
        slider = static_cast<QSlider*>(WidgetFor(Form2->TrackBar1));
    }

    void ClickCredit() { Click(WidgetFor(Form1->Panel1), {40, 8}); }

    // A failed wait ends only this helper, not the calling test, whose later checks then fail on
    // the hidden window.
    void ShowAbout()
    {
        ClickCredit();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        slider->setFocus();
    }

    // The slider's x coordinate for a value, through the style's own mapping.
    int HandleX(int value) const
    {
        // The option is filled by hand with the wanted value, so any value's handle position can
        // be asked for without moving the slider.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = value;
        option.sliderValue = value;
        // The middle of the handle's rectangle: HandleX(0) is the handle's centre at the left end,
        // HandleX(1000) at the right.
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center().x();
    }

    QWidget* about = nullptr;
    QSlider* slider = nullptr;
};

} // namespace

TEST_F(AboutTest, CreditLineShowsItOnceAndItBelongsToTheMainWindow)
{
    EXPECT_FALSE(Form2->Visible());
    ShowAbout();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(450, 525));
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->parentWidget(), WidgetFor(Form1)) << "owned by the main window";
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(Form2->Label1->Caption(), "Tavik");

    // Moving the window by (7, 5) and clicking again shows that a second click neither reshows nor
    // re-places it.
    const QPoint place = about->pos() + QPoint(7, 5);
    about->move(place);
    ClickCredit();
    QApplication::processEvents();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), place) << "showing a shown window does nothing";
}

TEST_F(AboutTest, SliderHidesTheWindowAtItsMaximum)
{
    const struct {
        const char* what;
        std::function<void()> input;
        bool visibleAfter;
        int position;
    } cases[] = {
        {"Home", [&] { QTest::keyClick(slider, Qt::Key_Home); }, true, 0},
        {"Right", [&] { QTest::keyClick(slider, Qt::Key_Right); }, true, 1},
        {"Page Down", [&] { QTest::keyClick(slider, Qt::Key_PageDown); }, true, 3},
        {"drag short of the end", [&] {
             // Pixels map to values with rounding, so this case gives -1 as its position and only
             // checks that the value stays below 1000.
             Press(slider, {HandleX(0), 8});
             QTest::mouseMove(slider, {HandleX(990), 8});
             Release(slider, {HandleX(990), 8});
         }, true, -1},
        {"End", [&] { QTest::keyClick(slider, Qt::Key_End); }, false, 1000},
    };
    // The cases share one shown window and run in order, each starting where the last left off:
    // Home gives 0, Right 1, and Page Down adds a page of 2, giving 3.
    ShowAbout();
    for (const auto& c : cases) {
        ASSERT_TRUE(about->isVisible()) << c.what;
        c.input();
        QApplication::processEvents();
        EXPECT_EQ(about->isVisible(), c.visibleAfter) << c.what;
        if (c.position >= 0) {
            EXPECT_EQ(Form2->TrackBar1->Position(), c.position) << c.what;
        } else {
            EXPECT_LT(Form2->TrackBar1->Position(), 1000) << c.what;
        }
    }
}

TEST_F(AboutTest, ShownAgainItComesBackAndAnyRaisingKeyHidesIt)
{
    ShowAbout();
    const QPoint place = about->pos();
    QTest::keyClick(slider, Qt::Key_End);
    ASSERT_FALSE(about->isVisible());
    // The position stays at 1000 while hidden, so each key here, even End or Down, which cannot
    // raise it further, hides the reshown window again.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down}) {
        ShowAbout();
        EXPECT_EQ(about->pos(), place) << "shown again where it was";
        EXPECT_EQ(Form2->TrackBar1->Position(), 1000);
        QTest::keyClick(slider, key);
        QApplication::processEvents();
        EXPECT_FALSE(about->isVisible()) << "key " << key;
    }
}

TEST_F(AboutTest, DragOrTrackClickToTheEndHidesIt)
{
    ShowAbout();
    const int end = slider->width() - 1;
    Press(slider, {HandleX(0), 4});
    QTest::mouseMove(slider, {end, 4});
    QApplication::processEvents();
    // Checked before the release: the window hides as soon as the drag reaches 1000.
    EXPECT_FALSE(about->isVisible()) << "reaching 1000 by drag hides at once";
    Release(slider, {end, 4});

    // Pressing on the track beyond the handle pages towards the pointer until it gets there.
    ShowAbout();
    QTest::keyClick(slider, Qt::Key_Home);
    // Forty pixels right of the handle at 0 lies on the track, so the click pages once, from 0 to
    // 2.
    Click(slider, {HandleX(0) + 40, 4});
    EXPECT_EQ(Form2->TrackBar1->Position(), 2) << "one track click is one page";
    // The drag to 900 puts the handle near the end while the window stays shown, so the held press
    // below has little track left to page through.
    Press(slider, {HandleX(0), 4});
    QTest::mouseMove(slider, {HandleX(900), 4});
    Release(slider, {HandleX(900), 4});
    ASSERT_TRUE(about->isVisible());
    Press(slider, {end, 4});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !about->isVisible(); }, 10000)) << "held, the track pages to the end";
    Release(slider, {end, 4});
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutTest, PictureIsOnePixelNarrowerThanTheWindow)
{
    EXPECT_TRUE(Form2->Image1->Picture()->Empty()) << "the portrait is decoded at the first showing, not before";
    ShowAbout();
    const QImage shot = about->grab().toImage();
    const QColor face = about->palette().color(QPalette::Button);
    // Column 449 is the last of the 450-pixel-wide window, so it shows the window colour; column
    // 448 is still covered by the portrait.
    EXPECT_EQ(QColor(shot.pixel(449, 300)), face) << "the window colour in the last column";
    EXPECT_NE(QColor(shot.pixel(448, 300)), face) << "the portrait up to the column before";
    EXPECT_EQ(Form2->Image1->Picture()->Width(), 450);
}
