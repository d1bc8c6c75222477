// The layer's forms and controls through real input: stacking, clicks, the error box, radio groups, sizing.
#include "platform/testing/GuiTest.h"
#include "platform/testing/PictureFiles.h"
#include "platform/testing/TempDir.h"

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/stdctrls.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace picture_files;

namespace {

// Cover, Back and Front are created in that order. Front overlaps Back from x = 32 to 64, and the
// panel Cover lies over Front at 80..96 by 40..56. First starts checked. With AutoSize the client
// becomes the union of the controls: 96 wide, from Front's 32 + 64, and 107 high, from Second's 90
// + 17.
const char kDesign[] = R"(object LayerForm: TLayerForm
  AutoSize = True
  BorderIcons = [biSystemMenu, biMinimize]
  object Cover: TPanel
    Bounds = 80, 40, 16, 16
    Color = clWhite
    OnClick = CoverClick
  end
  object Back: TImage
    Bounds = 0, 0, 64, 64
    OnClick = BackClick
  end
  object Front: TImage
    Bounds = 32, 0, 64, 64
    OnClick = FrontClick
  end
  object First: TRadioButton
    Bounds = 0, 70, 60, 17
    Caption = 'First'
    OnClick = FirstClick
    Checked = True
  end
  object Second: TRadioButton
    Bounds = 0, 90, 60, 17
    Caption = 'Second'
    OnClick = SecondClick
  end
end
)";
// Registers the text under the name LoadDesign asks for; the size leaves out the array's
// terminating null.
const TResourceRegistration kDesignResource("LayerForm.design", reinterpret_cast<const unsigned char*>(kDesign),
                                            sizeof kDesign - 1);

// Each handler appends one word to Log, so a test reads which controls took clicks and in what
// order.
class TLayerForm : public TForm {
public:
    explicit TLayerForm(TComponent* owner) : TForm(owner)
    {
        // Handlers maps each OnClick name in the design to a member through kHandlers, and the
        // Find calls then pick the controls out by their design names.
        LoadDesign("LayerForm.design", Handlers(this, kHandlers));
        Back = Find<TImage>("Back");
        Front = Find<TImage>("Front");
        First = Find<TRadioButton>("First");
        Second = Find<TRadioButton>("Second");
    }

    void BackClick(TObject*) { Log += "back "; }
    // After logging, it runs Failure if a test set one, so a test can make this handler throw and
    // watch how the layer reports it.
    void FrontClick(TObject*)
    {
        Log += "front ";
        if (Failure)
            Failure();
    }
    void CoverClick(TObject*) { Log += "cover "; }
    void FirstClick(TObject*) { Log += "first "; }
    void SecondClick(TObject*) { Log += "second "; }

    TImage* Back;
    TImage* Front;
    TRadioButton* First;
    TRadioButton* Second;
    std::string Log;
    std::function<void()> Failure;

    // The bound must match the five entries given below, one per OnClick name in the design.
    static const THandlerEntry<TLayerForm> kHandlers[5];
};

const THandlerEntry<TLayerForm> TLayerForm::kHandlers[5] = {
    {"CoverClick", &TLayerForm::CoverClick},
    {"BackClick", &TLayerForm::BackClick},
    {"FrontClick", &TLayerForm::FrontClick},
    {"FirstClick", &TLayerForm::FirstClick},
    {"SecondClick", &TLayerForm::SecondClick},
};

// Forms placed by centring: one that fits any screen, one taller than any. The button at the bottom
// comes first in the tab order; a label beside it.
std::string CentredDesign(const std::string& name, int height)
{
    // The height sets Block's height and places Bottom 25 above its end and Note 20 above it. For
    // 80, Bottom lies at y 55 and Note at y 60. Bottom has TabOrder 0, so it is focused before Top
    // although it lies lower.
    return "object " + name + ": TCentredForm\n  AutoSize = True\n  Position = poScreenCenter\n"
           "  object Block: TImage\n    Bounds = 0, 0, 120, " + std::to_string(height) + "\n  end\n"
           "  object Top: TButton\n    Bounds = 0, 0, 75, 25\n    TabOrder = 1\n  end\n"
           "  object Bottom: TButton\n    Bounds = 0, " + std::to_string(height - 25) + ", 75, 25\n"
           "    TabOrder = 0\n  end\n"
           "  object Note: TLabel\n    Bounds = 80, " + std::to_string(height - 20) + ", 30, 15\n"
           "    Caption = 'End'\n  end\nend\n";
}
// 80 fits any work area. 4000 is meant to be taller than it, which the centring test asserts
// before it relies on that.
const std::string kSmallCentred = CentredDesign("SmallCentred", 80);
const std::string kTallCentred = CentredDesign("TallCentred", 4000);
// The registrations point into these strings' buffers, so the strings must outlive them. They are
// defined earlier in this translation unit and are therefore constructed first.
const TResourceRegistration kSmallCentredResource("SmallCentredForm.design",
                                                  reinterpret_cast<const unsigned char*>(kSmallCentred.data()),
                                                  kSmallCentred.size());
const TResourceRegistration kTallCentredResource("TallCentredForm.design",
                                                 reinterpret_cast<const unsigned char*>(kTallCentred.data()),
                                                 kTallCentred.size());

class TCentredForm : public TForm {
public:
    explicit TCentredForm(const char* design) : TForm(nullptr)
    {
        // The lookup gives no handler for any name, since these designs name no events.
        LoadDesign(design, [](const std::string&) -> TNotifyEvent { return nullptr; });
    }
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form is owned by Application yet deleted in TearDown, so each test starts from a
        // freshly loaded design.
        form = new TLayerForm(Application);
        window = WidgetFor(form);
        ShowAndWait(window);
    }
    void TearDown() override { delete form; }

    TempDir dir;
    TLayerForm* form = nullptr;
    QWidget* window = nullptr;
};

} // namespace

// Front's pixels left of its own x = 16 (window x 32..47) have alpha 0; the rest have alpha 128.
// At window x 60, (200,100,0) over (0,0,200) at about one half gives about (100,50,100), hence the
// tolerance of 2. Then x 40 still clicks Front, and x 10 clicks Back.
TEST_F(LayerTest, FrontPictureTakesTheMouseAndBlendsOverTheBack)
{
    form->Back->Picture()->LoadFromFile(dir.Write("back.png", EncodePng(RgbaImage(64, 64, [](int, int) {
        return TRgba{0, 0, 200, 255};
    }))));
    form->Front->Picture()->LoadFromFile(dir.Write("front.png", EncodePng(RgbaImage(64, 64, [](int x, int) {
        return x < 16 ? TRgba{255, 0, 0, 0} : TRgba{200, 100, 0, 128};
    }))));
    QApplication::processEvents();

    EXPECT_EQ(qRed(PixelAt(window, {40, 10})), 0) << "fully transparent: the back shows";
    EXPECT_EQ(qBlue(PixelAt(window, {40, 10})), 200);
    const QRgb blended = PixelAt(window, {60, 10});
    EXPECT_NEAR(qRed(blended), 100, 2);
    EXPECT_NEAR(qGreen(blended), 50, 2);
    EXPECT_NEAR(qBlue(blended), 100, 2);

    Click(window, {40, 10});
    Click(window, {10, 10});
    EXPECT_EQ(form->Log, "front back ") << "the front control takes the mouse even where it is transparent";
}

// Cover is created before Front, yet as a windowed panel it lies above the picture. At (88,48) it
// shows white and takes the click; at (70,48), left of the panel, Front shows red and logs front.
TEST_F(LayerTest, WindowedControlsLieInFrontOfPicturesMadeAfterThem)
{
    form->Front->Picture()->LoadFromFile(dir.Write("front.png", EncodePng(RgbImage(64, 64, [](int, int) {
        return TRgba{255, 0, 0, 255};
    }))));
    QApplication::processEvents();

    EXPECT_EQ(PixelAt(window, {88, 48}), qRgb(255, 255, 255)) << "the panel made first covers the picture";
    EXPECT_EQ(PixelAt(window, {70, 48}), qRgb(255, 0, 0));
    Click(window, {88, 48});
    Click(window, {70, 48});
    EXPECT_EQ(form->Log, "cover front ");
}

namespace {

// The regions of the paint events a widget gets.
class TPaintLog : public QObject {
public:
    // One entry per paint event, in the order the events arrive.
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the window still handle and paint the event.
        return false;
    }
};

} // namespace

// Each case loads an opaque picture into the listed controls and expects exactly one paint event,
// confined to their rectangles. For both, the union of (0,0,64,64) and (32,0,64,64) has bounds
// (0,0,96,64).
TEST_F(LayerTest, ChangedPicturesArePaintedInOnePassOverTheirRectanglesOnly)
{
    // Opaque pictures that cover their controls, which hide what lies behind them.
    const std::string opaque = dir.Write("opaque.png", EncodePng(RgbImage(64, 64, [](int x, int y) {
        return TRgba{std::uint8_t(x), std::uint8_t(y), 90, 255};
    })));
    const struct {
        const char* what;
        std::vector<TImage*> changed;
        QRect bounds;  // of the union of their rectangles
    } cases[] = {
        {"the back picture", {form->Back}, {0, 0, 64, 64}},
        {"the front picture", {form->Front}, {32, 0, 64, 64}},
        {"both in one handler", {form->Back, form->Front}, {0, 0, 96, 64}},
    };
    TPaintLog log;
    window->installEventFilter(&log);
    for (const auto& c : cases) {
        // Lets paints still pending from the last case happen before the log is cleared, so they
        // are not counted here.
        QApplication::processEvents();
        log.Regions.clear();
        for (TImage* image : c.changed)
            image->Picture()->LoadFromFile(opaque);
        // Waits up to two seconds for the first paint, then processes events once more so that a
        // second paint would show in the count.
        ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.Regions.empty(); }, 2000)) << c.what;
        QApplication::processEvents();
        ASSERT_EQ(log.Regions.size(), 1u) << c.what;
        EXPECT_EQ(log.Regions[0].boundingRect(), c.bounds) << c.what;
        QRegion changed;
        for (const TImage* image : c.changed)
            changed += QRect(image->Left(), image->Top(), image->Width(), image->Height());
        EXPECT_TRUE(log.Regions[0].subtracted(changed).isEmpty()) << c.what << ": nothing else is painted";
    }
    window->removeEventFilter(&log);
}

// After each change the pictures are painted and take the mouse where they now are, in their order; the
// host keeps its own list of where its graphic controls lie, which every such change must reach.
TEST_F(LayerTest, PicturesMovedHiddenReparentedOrGoneArePaintedAndClickedWhereTheyNowAre)
{
    const std::string red = dir.Write("red.png", EncodePng(RgbImage(64, 64, [](int, int) {
        return TRgba{255, 0, 0, 255};
    })));
    const std::string blue = dir.Write("blue.png", EncodePng(RgbImage(64, 64, [](int, int) {
        return TRgba{0, 0, 255, 255};
    })));
    // Marks a point with nothing to see or click; the loop below skips it.
    const QPoint none(-1, -1);
    const struct {
        const char* what;
        std::function<void(TLayerForm&)> change;
        QPoint front, back, bare;  // where each shows and is clicked; none: nowhere to look
    } cases[] = {
        {"the front one moved", [](TLayerForm& f) { f.Front->SetBounds(0, 0, 32, 32); }, {10, 10}, {40, 10}, {70, 10}},
        {"the front one hidden", [](TLayerForm& f) { f.Front->SetVisible(false); }, none, {40, 10}, {70, 10}},
        {"the front one hidden, moved and shown",
         [](TLayerForm& f) {
             f.Front->SetVisible(false);
             f.Front->SetBounds(0, 0, 32, 32);
             f.Front->SetVisible(true);
         },
         {10, 10}, {40, 10}, {70, 10}},
        {"the front one taken off the form", [](TLayerForm& f) { f.Front->SetParent(nullptr); }, none, {40, 10}, {70, 10}},
        {"the back one put on the form again, in front",
         [](TLayerForm& f) {
             // Taken off and put back, Back becomes the last graphic control and lies over Front.
             // x 40 then shows Back, x 70 shows Front, and no bare spot remains in that row.
             f.Back->SetParent(nullptr);
             f.Back->SetParent(&f);
         },
         {70, 10}, {40, 10}, none},
        {"the front one gone",
         [](TLayerForm& f) {
             // Deleting must also drop the control from the host's list; the pointer is cleared so
             // the form keeps no pointer to the freed control.
             delete f.Front;
             f.Front = nullptr;
         },
         none, {40, 10}, {70, 10}},
    };
    // Each case gets a new form, since deletion and reparenting cannot be undone on the shared
    // one.
    for (const auto& c : cases) {
        TLayerForm* changed = new TLayerForm(Application);
        QWidget* shown = WidgetFor(changed);
        ShowAndWait(shown);
        changed->Back->Picture()->LoadFromFile(blue);
        changed->Front->Picture()->LoadFromFile(red);
        QApplication::processEvents();
        c.change(*changed);
        QApplication::processEvents();

        // A bare point must show the window's own palette background, with no picture left there.
        const QRgb background = shown->palette().color(QPalette::Window).rgb();
        std::string clicks;
        // Visits front, back and bare in turn, building the log the clicks should produce; the
        // bare point adds nothing, since no handler runs there.
        for (const auto& [at, colour, name] : {std::tuple{c.front, qRgb(255, 0, 0), "front "},
                                               std::tuple{c.back, qRgb(0, 0, 255), "back "},
                                               std::tuple{c.bare, background, ""}}) {
            if (at == none)
                continue;
            EXPECT_EQ(PixelAt(shown, at), colour) << c.what << ", where " << name << "shows";
            Click(shown, at);
            clicks += name;
        }
        EXPECT_EQ(changed->Log, clicks) << c.what;
        delete changed;
    }
}

// (80,10) is on Front, (10,10) on Back, and (80,80) below every control. Only a left press and
// release over one control logs. A release elsewhere cancels that press, and a double click logs
// front once, not twice.
TEST_F(LayerTest, OnlyALeftPressAndReleaseOverTheSameControlClick)
{
    const struct {
        const char* what;
        std::function<void()> input;
        std::string log;
    } cases[] = {
        {"left click", [&] { Click(window, {80, 10}); }, "front "},
        {"right click", [&] { Click(window, {80, 10}, Qt::RightButton); }, ""},
        {"middle click", [&] { Click(window, {80, 10}, Qt::MiddleButton); }, ""},
        {"release on another control", [&] { Press(window, {80, 10}); Release(window, {10, 10}); }, ""},
        {"release outside, back inside", [&] { Press(window, {80, 10}); Release(window, {80, 80}); Click(window, {10, 10}); }, "back "},
        {"double click", [&] { DoubleClick(window, {80, 10}); }, "front "},
    };
    for (const auto& c : cases) {
        form->Log.clear();
        c.input();
        EXPECT_EQ(form->Log, c.log) << c.what;
    }
}

// The second click comes within the double-click time. On the same control it counts as a double
// click and adds no second entry. On two controls, even where a panel and a picture meet, each
// click logs its own control.
TEST_F(LayerTest, QuickClicksOnTwoControlsAreTwoClicks)
{
    // Back shows left of x = 32, Front from there; the panel Cover lies over Front from x = 80, y = 40.
    const struct {
        const char* what;
        QPoint first;
        QPoint second;
        std::string log;
    } cases[] = {
        {"the same picture: a double click", {78, 45}, {79, 45}, "front "},
        {"the same panel: a double click", {82, 45}, {83, 45}, "cover "},
        {"one picture, then another", {30, 10}, {33, 10}, "back front "},
        {"a panel, then a picture", {81, 45}, {78, 45}, "cover front "},
        {"a picture, then a panel", {78, 45}, {81, 45}, "front cover "},
    };
    for (const auto& c : cases) {
        form->Log.clear();
        Click(window, c.first);
        QuickClick(window, c.second);
        EXPECT_EQ(form->Log, c.log) << c.what;
    }
}

// The release of a press on Front goes to a modal dialog. A later press on nothing, released over
// Front, must not complete that old press, yet a full click afterwards still works.
TEST_F(LayerTest, APressWhoseReleaseAModalWindowTookArmsNoLaterRelease)
{
    Press(window, {80, 10});
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(50, 50);
    ShowAndWait(&dialog);
    Release(&dialog, {10, 10});
    dialog.hide();
    QApplication::processEvents();
    // Pressed on nothing, released over Front.
    Press(window, {80, 80});
    Release(window, {80, 10});
    EXPECT_EQ(form->Log, "");
    Click(window, {80, 10});
    EXPECT_EQ(form->Log, "front ") << "the next click clicks";
}

// A throw from Front's handler must yield exactly one box: the application's title, a critical
// icon, only OK, and plain text so markup in the message shows as typed. A missing full stop is
// added, and a throw of a non-exception shows an empty text. With Failure cleared, clicks reach
// both handlers again.
TEST_F(LayerTest, HandlerFailureShowsOneBoxAndTheFormGoesOn)
{
    const struct {
        const char* what;
        std::function<void()> failure;
        std::string text;
    } cases[] = {
        {"message without a full stop", [] { throw EFOpenError("Cannot open file \"<b>a&b</b>\". No such file"); },
         "Cannot open file \"<b>a&b</b>\". No such file."},
        {"message with a full stop", [] { throw Exception("Already done."); }, "Already done."},
        {"not an exception of the layer", [] { throw 42; }, ""},
    };
    for (const auto& c : cases) {
        ErrorBoxWatcher watcher;
        form->Log.clear();
        form->Failure = c.failure;
        Click(window, {80, 10});
        ASSERT_TRUE(watcher.Sentinel()) << c.what;
        ASSERT_EQ(watcher.Boxes.size(), 1u) << c.what;
        EXPECT_EQ(watcher.Boxes[0].Text, c.text) << c.what;
        EXPECT_EQ(watcher.Boxes[0].Caption, Application->Title());
        EXPECT_TRUE(watcher.Boxes[0].CriticalIcon);
        EXPECT_TRUE(watcher.Boxes[0].OnlyOk);
        EXPECT_TRUE(watcher.Boxes[0].PlainText);

        form->Failure = nullptr;
        Click(window, {10, 10});
        EXPECT_EQ(form->Log, "front back ") << c.what << ": later clicks still arrive";
    }
}

// Delivers a click inside the delivery of an event of its own, as Qt delivers events inside others, and
// tells whether that outer delivery is still under way.
class TOuterEvent : public QObject {
public:
    // QEvent::User is the first type kept for custom events, so no built-in event matches it.
    static constexpr QEvent::Type Type = QEvent::User;

    TOuterEvent(QWidget* window, QPoint at) : FWindow(window), FAt(at) { window->installEventFilter(this); }
    ~TOuterEvent() override { FWindow->removeEventFilter(this); }

    bool Delivering = false;

protected:
    // Acts only on the custom event sent to the watched window. Delivering is true just while the
    // nested click runs, and returning true consumes the event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FWindow || event->type() != Type)
            return false;
        Delivering = true;
        Click(FWindow, FAt);
        Delivering = false;
        return true;
    }

private:
    QWidget* FWindow;
    QPoint FAt;
};

// The click, and with it the throw, happens inside the outer event. The box must appear only once
// that outer delivery has returned, so WhileShown records Delivering as false, exactly once.
TEST_F(LayerTest, HandlerFailureInsideAnotherEventIsShownOnceThatEventIsDone)
{
    ErrorBoxWatcher watcher;
    TOuterEvent outer(window, {80, 10});
    std::vector<bool> delivering;
    watcher.WhileShown = [&] { delivering.push_back(outer.Delivering); };
    form->Failure = [] { throw Exception("Failed"); };
    QEvent event(TOuterEvent::Type);
    QCoreApplication::sendEvent(window, &event);
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_EQ(form->Log, "front ");
    ASSERT_EQ(watcher.Boxes.size(), 1u);
    EXPECT_EQ(watcher.Boxes[0].Text, "Failed.");
    EXPECT_EQ(delivering, std::vector<bool>{false}) << "the box came up inside the event that delivered the click";
}

// The design checks First without logging. Clicking the checked button again logs nothing.
// SetChecked from code swaps the checks but runs no handler, and a later click still does.
TEST_F(LayerTest, RadioGroupRunsTheEventOnlyForTheNewlyCheckedButton)
{
    EXPECT_TRUE(form->First->Checked());
    EXPECT_EQ(form->Log, "") << "the design checks without running the event";
    QWidget* second = WidgetFor(form->Second);
    // (5,8) lies inside the 60 x 17 button.
    Click(second, {5, 8});
    EXPECT_TRUE(form->Second->Checked());
    EXPECT_FALSE(form->First->Checked());
    Click(second, {5, 8});
    EXPECT_EQ(form->Log, "second ") << "choosing the checked one again runs nothing";
    Click(WidgetFor(form->First), {5, 8});
    EXPECT_EQ(form->Log, "second first ");

    // Checked from code, the button is checked and its sibling cleared, but no event runs.
    form->Log.clear();
    form->Second->SetChecked(true);
    EXPECT_TRUE(form->Second->Checked());
    EXPECT_FALSE(form->First->Checked());
    form->First->SetChecked(true);
    EXPECT_TRUE(form->First->Checked());
    EXPECT_FALSE(form->Second->Checked());
    EXPECT_EQ(form->Log, "");
    Click(second, {5, 8});
    EXPECT_EQ(form->Log, "second ") << "a click after a check from code still runs it";
}

// Front reaches x 96 and Second y 107, giving 96 x 107. A resize to 300 x 300 is undone, the
// maximise hint is absent, and a maximised state asked for through the window handle is cleared
// again.
TEST_F(LayerTest, FittedFormKeepsItsSize)
{
    EXPECT_EQ(window->size(), QSize(96, 107)) << "the union of the controls";
    window->resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(96, 107));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Where Qt draws the frame itself, as on Wayland, its maximise button is there whatever the flags say;
    // what it asks for is undone.
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_FALSE(window->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->size(), QSize(96, 107));
}

// First asserts that the small form fits the work area and the tall one does not, so each branch
// tests what it claims. A fitting window is centred by the client size: in an area 1920 wide, a
// 120-wide window gets x = 900. The tall frame spans the area top to bottom, within a pixel of the
// horizontal centre.
TEST(Centring, KeepsTheFrameInTheWorkArea)
{
    const struct {
        const char* design;
        bool fits;
    } cases[] = {{"SmallCentredForm.design", true}, {"TallCentredForm.design", false}};
    for (const auto& c : cases) {
        TCentredForm form(c.design);
        QWidget* shown = WidgetFor(&form);
        const QRect area = shown->screen()->availableGeometry();
        ASSERT_EQ(shown->height() <= area.height(), c.fits) << c.design;
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        const QRect frame = shown->frameGeometry();
        if (c.fits) {
            // This platform tells the frame only once the window is shown: what gets centred is a frame of
            // the client area's size.
            EXPECT_EQ(frame.x(), area.x() + (area.width() - shown->width()) / 2) << c.design;
            EXPECT_EQ(frame.y(), area.y() + (area.height() - shown->height()) / 2) << c.design;
            EXPECT_EQ(HostFor(form.Find<TImage>("Block")), shown) << "the controls lie on the window";
        } else {
            // Made as tall as the area allows once the frame is known, then centred with it.
            EXPECT_EQ(frame.top(), area.top()) << c.design;
            EXPECT_EQ(frame.bottom(), area.bottom()) << c.design;
            EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << c.design;
        }
    }
}

// The wheel over the window is left to the end-to-end test: Qt passes only a real one on to the parents.
TEST(ShortWorkArea, ClientKeepsItsSizeFocusAndTabOrderAndScrollsToItsEnd)
{
    // The 4000-high client cannot fit, so it sits in a scroll area. The client keeps 120 x 4000,
    // and the window is as wide as the client plus the bar.
    TCentredForm form("TallCentredForm.design");
    QWidget* window = WidgetFor(&form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(form.ClientWidth(), 120);
    EXPECT_EQ(form.ClientHeight(), 4000);
    const auto* scrolled = window->findChild<QAbstractScrollArea*>();
    ASSERT_TRUE(scrolled);
    const QScrollBar* bar = scrolled->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(window->width(), 120 + bar->width()) << "the bar beside the client";
    // The largest scroll value is the client height minus the visible viewport height.
    EXPECT_EQ(bar->maximum(), 4000 - scrolled->viewport()->height()) << "scrolls to the client's end";
    EXPECT_TRUE(scrolled->isAncestorOf(HostFor(form.Find<TImage>("Block"))));

    // The focus and the tab order survive the move into the client, and Tab scrolls to what it focuses.
    const auto* top = form.Find<TButton>("Top");
    const auto* bottom = form.Find<TButton>("Bottom");
    // Bottom, with TabOrder 0, takes the first focus, and since it lies at the client's end the
    // bar starts at its maximum. Tab moves to Top, scrolled to 0, and then back to Bottom.
    EXPECT_EQ(window->focusWidget(), WidgetFor(bottom));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(bar->value(), bar->maximum()) << "the first focus, at the client's end, is in view";
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), WidgetFor(top));
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), WidgetFor(bottom));
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Assistive tools find a graphic control under what it is painted on, the client, scrolled with it; where
// the window fits it is the window's.
TEST(ShortWorkArea, GraphicControlsAreChildrenOfTheClientWhereTheyArePainted)
{
    // For each form, Note's accessible parent is the widget it is painted on: the window for the
    // small form, the scrolled client for the tall one.
    for (const char* design : {"SmallCentredForm.design", "TallCentredForm.design"}) {
        TCentredForm form(design);
        QWidget* window = WidgetFor(&form);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << design;
        const TLabel* note = form.Find<TLabel>("Note");
        QWidget* client = HostFor(note);
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(AccessibleObjectFor(note));
        QAccessibleInterface* host = QAccessible::queryAccessibleInterface(client);
        ASSERT_TRUE(label && host) << design;
        EXPECT_EQ(client == window, std::string(design) == "SmallCentredForm.design") << design;

        ASSERT_NE(label->parent(), nullptr) << design;
        EXPECT_EQ(label->parent()->object(), client) << design;
        const int index = host->indexOfChild(label);
        ASSERT_GE(index, 0) << design;
        EXPECT_EQ(host->child(index)->object(), label->object()) << design;
        // In the line of the button beside it, after it.
        const QAccessibleInterface* bottom = QAccessible::queryAccessibleInterface(WidgetFor(form.Find<TButton>("Bottom")));
        // Note follows Bottom directly among the host's children, as it does in the design.
        EXPECT_EQ(host->indexOfChild(bottom), index - 1) << design;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        // In the tall form, Note must not appear directly among the window's own children.
        if (client != window) {
            for (int i = 0; i < root->childCount(); ++i)
                EXPECT_NE(root->child(i)->object(), label->object()) << design << ": beside the scrolled area";
        }

        // Where it is on the screen, the client scrolled to its end.
        const QPoint corner(note->Left(), note->Top());
        QPoint onScreen = window->mapToGlobal(corner);
        if (auto* scrolled = window->findChild<QAbstractScrollArea*>()) {
            QScrollBar* bar = scrolled->verticalScrollBar();
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            ASSERT_GT(bar->value(), 0) << design;
            // Scrolled to the end, the client point is moved up by the scroll value and mapped
            // through the viewport, so the label's screen rectangle follows the scrolling.
            onScreen = scrolled->viewport()->mapToGlobal(corner - QPoint(0, bar->value()));
        }
        EXPECT_EQ(label->rect(), QRect(onScreen, QSize(note->Width(), note->Height()))) << design;
        const QPoint middle = label->rect().center();
        ASSERT_NE(host->childAt(middle.x(), middle.y()), nullptr) << design;
        EXPECT_EQ(host->childAt(middle.x(), middle.y())->object(), label->object()) << design;
    }
}

// The expected title is the test program's own file name, letter for letter.
TEST(Application, TitleIsTheExecutableNameWithItsFirstLetterKept)
{
    // This test program is vellmark-layer-gui-tests.
    EXPECT_EQ(Application->Title(), "vellmark-layer-gui-tests");
}

class TPlainForm : public TForm {
public:
    explicit TPlainForm(TComponent* AOwner) : TForm(AOwner)
    {
        LoadDesign("SmallCentredForm.design", [](const std::string&) -> TNotifyEvent { return nullptr; });
    }
};

// The first form created becomes the main form. With MainFormOnTaskBar set, a later form is
// parented to it as a Qt::Tool window; without it, the later form has no parent. Deleting both
// must leave no main form for the next pass, and the setting is restored at the end.
TEST(Application, LaterFormsBelongToTheMainFormOnlyWhileItIsOnTheTaskBar)
{
    for (const bool onTaskBar : {false, true}) {
        ASSERT_EQ(Application->MainForm(), nullptr);
        Application->MainFormOnTaskBar = onTaskBar;
        TPlainForm* main = nullptr;
        TPlainForm* other = nullptr;
        // CreateForm fills in the pointer it is given; the checks below use both forms through
        // these pointers.
        Application->CreateForm(main);
        Application->CreateForm(other);
        QWidget* owner = WidgetFor(other)->parentWidget();
        EXPECT_EQ(owner, onTaskBar ? WidgetFor(main) : nullptr) << "on the task bar: " << onTaskBar;
        EXPECT_EQ(WidgetFor(other)->windowType() == Qt::Tool, onTaskBar) << "on the task bar: " << onTaskBar;
        delete other;
        delete main;
    }
    Application->MainFormOnTaskBar = false;
}
