// The slider through real keys and mouse input: every scroll report runs the change event.
#include "platform/testing/GuiTest.h"

#include "platform/comctrls.h"
#include "platform/forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Form holding one slider with a range of 0 to 1000, whose change handler logs every position it
// runs with.
class TSliderForm : public TForm {
public:
    TSliderForm() : TForm(nullptr)
    {
        SetClientSize(600, 40);
        Slider = new TTrackBar(this);
        Slider->SetParent(this);
        // The slider is 450 wide inside a 600-wide client area, so a drag can pass its right end
        // while staying inside the window.
        Slider->SetBounds(0, 0, 450, 17);
        TDesignValue max;
        max.Text = "1000";
        Slider->SetDesignProperty("Max", max);
        // The handler checks that the sender is the slider itself, then logs the position at that
        // moment.
        Slider->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, Slider);
            Seen.push_back(Slider->Position());
        };
    }

    TTrackBar* Slider;
    std::vector<int> Seen;  // Position at each run of the handler
};

class TrackBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TSliderForm>();
        window = WidgetFor(form.get());
        slider = static_cast<QSlider*>(WidgetFor(form->Slider));
        ShowAndWait(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        slider->setFocus();
    }

    // Moves the slider first and clears the log after, so a report that SetPosition gives when the
    // position moves is not counted by the test.
    void StartAt(int position)
    {
        form->Slider->SetPosition(position);
        form->Seen.clear();
    }

    // Builds the key event by hand and sends it straight to the slider, so that the autoRepeat
    // flag can be set.
    void SendKey(QEvent::Type type, int key, bool autoRepeat)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(slider, &event);
    }

    std::unique_ptr<TSliderForm> form;
    QWidget* window = nullptr;
    QSlider* slider = nullptr;
};

} // namespace

TEST_F(TrackBarTest, EachKeyReportsOnPressAndOnRelease)
{
    EXPECT_EQ(form->Slider->Min(), 0);
    EXPECT_EQ(form->Slider->Max(), 1000);
    EXPECT_EQ(form->Slider->Position(), 0);
    // Line keys move by 1 and page keys by 2: 500 with PageDown gives 502. At an end a key still
    // reports, though the value stays: 1000 with End gives 1000 twice.
    const struct {
        int start;
        Qt::Key key;
        int after;
    } cases[] = {
        {500, Qt::Key_Right, 501},   {500, Qt::Key_Down, 501},     {500, Qt::Key_Left, 499},
        {500, Qt::Key_Up, 499},      {500, Qt::Key_PageDown, 502}, {500, Qt::Key_PageUp, 498},
        {500, Qt::Key_Home, 0},      {500, Qt::Key_End, 1000},     {1000, Qt::Key_End, 1000},
        {1000, Qt::Key_Right, 1000}, {1000, Qt::Key_Down, 1000},   {1000, Qt::Key_PageDown, 1000},
        {0, Qt::Key_Home, 0},        {0, Qt::Key_Up, 0},
    };
    for (const auto& c : cases) {
        StartAt(c.start);
        QTest::keyClick(slider, c.key);
        // One key click is a press and a release, so each case expects the same value twice.
        EXPECT_EQ(form->Seen, (std::vector<int>{c.after, c.after})) << c.start << " key " << c.key;
    }
    StartAt(500);
    QTest::keyClick(slider, Qt::Key_A);
    EXPECT_TRUE(form->Seen.empty()) << "a key that does not scroll reports nothing";
}

TEST_F(TrackBarTest, HeldKeyReportsEachRepeatAndEndsOnce)
{
    StartAt(500);
    // A held key arrives as a first press, then release and press pairs marked autoRepeat, then a
    // plain release. Each press pages by 2 and the repeat releases report nothing, so only the
    // last release adds a report: 502, 504, 506, 506.
    SendKey(QEvent::KeyPress, Qt::Key_PageDown, false);
    for (int repeat = 0; repeat < 2; ++repeat) {
        SendKey(QEvent::KeyRelease, Qt::Key_PageDown, true);
        SendKey(QEvent::KeyPress, Qt::Key_PageDown, true);
    }
    SendKey(QEvent::KeyRelease, Qt::Key_PageDown, false);
    EXPECT_EQ(form->Seen, (std::vector<int>{502, 504, 506, 506}));
}

TEST_F(TrackBarTest, TrackClicksPageAndReportTheirRelease)
{
    // At 500 the thumb sits near the middle of the 450-wide track. A left click at x 400 pages up
    // to 502 and one at x 30 pages down to 498; the other buttons move nothing.
    const struct {
        QPoint at;
        Qt::MouseButton button;
        std::vector<int> seen;
    } cases[] = {
        {{400, 4}, Qt::LeftButton, {502, 502}},
        {{30, 4}, Qt::LeftButton, {498, 498}},
        {{400, 4}, Qt::RightButton, {}},
        {{400, 4}, Qt::MiddleButton, {}},
    };
    for (const auto& c : cases) {
        StartAt(500);
        Click(slider, c.at, c.button);
        EXPECT_EQ(form->Seen, c.seen) << c.at.x() << " button " << c.button;
    }
}

TEST_F(TrackBarTest, HidingStopsAHeldTrackPress)
{
    StartAt(500);
    // Pressed and not released, the track press has paged once.
    Press(slider, {400, 4});
    ASSERT_EQ(form->Seen, (std::vector<int>{502}));
    window->hide();
    // Held on the track, the slider would page again after half a second and then ever faster.
    QTest::qWait(800);
    EXPECT_EQ(form->Seen, (std::vector<int>{502}));
    EXPECT_FALSE(slider->isSliderDown());

    ShowAndWait(window);
    form->Seen.clear();
    Click(slider, {400, 4});
    EXPECT_EQ(form->Seen, (std::vector<int>{504, 504})) << "shown again, it works as before";
}

TEST_F(TrackBarTest, DragReportsEveryStepAndItsEnd)
{
    StartAt(0);
    // At 0 the thumb lies at the left end of the track.
    Press(slider, {4, 4});
    ASSERT_TRUE(slider->isSliderDown());
    EXPECT_TRUE(form->Seen.empty()) << "taking the thumb is no step";
    // Window and slider share their top-left corner, so window points are slider points here. The
    // move to y 12 keeps the value, and x 560 lies past the slider's right end.
    QTest::mouseMove(window->windowHandle(), {100, 4});
    QTest::mouseMove(window->windowHandle(), {100, 12});
    QTest::mouseMove(window->windowHandle(), {560, 4});
    Release(slider, {560, 4});
    // Three moves and the release give four reports.
    ASSERT_EQ(form->Seen.size(), 4u);
    EXPECT_GT(form->Seen[0], 0);
    EXPECT_EQ(form->Seen[1], form->Seen[0]) << "a step that keeps the value still reports";
    EXPECT_EQ(form->Seen[2], 1000) << "dragged past the end";
    EXPECT_EQ(form->Seen[3], 1000);

    form->Seen.clear();
    // At 1000 the thumb lies at the right end, so width minus 4 takes it again.
    Press(slider, {slider->width() - 4, 4});
    Release(slider, {slider->width() - 4, 4});
    EXPECT_EQ(form->Seen, (std::vector<int>{1000})) << "taking and leaving the thumb ends a drag";
}

TEST_F(TrackBarTest, WheelReportsWhatItDid)
{
    StartAt(500);
    // An angle delta of 120 is one wheel notch. The test checks only that the position moved and
    // that the new position was reported once.
    QWheelEvent wheel(QPointF(200, 4), slider->mapToGlobal(QPoint(200, 4)), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &wheel);
    ASSERT_NE(form->Slider->Position(), 500);
    EXPECT_EQ(form->Seen, (std::vector<int>{form->Slider->Position()}));
}

TEST_F(TrackBarTest, ProgramChangesReportOnlyWhenThePositionMoves)
{
    // Setting 5 twice reports once. Narrowing to 0..3 clamps the position to 3 and reports it.
    // Widening to 0..10 leaves it at 3 and reports nothing.
    form->Slider->SetPosition(5);
    form->Slider->SetPosition(5);
    form->Slider->SetRange(0, 3);
    form->Slider->SetRange(0, 10);
    EXPECT_EQ(form->Seen, (std::vector<int>{5, 3})) << "a range that cuts the position moves it";
}
