// The layer's forms and controls through real input: stacking, clicks, the error box, radio groups, sizing.
#include "platform/testing/GuiTest.h"
#include "platform/testing/PictureFiles.h"
#include "platform/testing/TempDir.h"

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/stdctrls.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace picture_files;

namespace {

const char kDesign[] = R"(object LayerForm: TLayerForm
  AutoSize = True
  BorderIcons = [biSystemMenu, biMinimize]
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
    Checked = True
    OnClick = FirstClick
  end
  object Second: TRadioButton
    Bounds = 0, 90, 60, 17
    Caption = 'Second'
    OnClick = SecondClick
  end
end
)";
const TResourceRegistration kDesignResource("LayerForm.design", reinterpret_cast<const unsigned char*>(kDesign),
                                            sizeof kDesign - 1);

class TLayerForm : public TForm {
public:
    explicit TLayerForm(TComponent* owner) : TForm(owner)
    {
        LoadDesign("LayerForm.design", Handlers(this, kHandlers));
        Back = Find<TImage>("Back");
        Front = Find<TImage>("Front");
        First = Find<TRadioButton>("First");
        Second = Find<TRadioButton>("Second");
    }

    void BackClick(TObject*) { Log += "back "; }
    void FrontClick(TObject*)
    {
        Log += "front ";
        if (Failure)
            Failure();
    }
    void FirstClick(TObject*) { Log += "first "; }
    void SecondClick(TObject*) { Log += "second "; }

    TImage* Back;
    TImage* Front;
    TRadioButton* First;
    TRadioButton* Second;
    std::string Log;
    std::function<void()> Failure;

    static const THandlerEntry<TLayerForm> kHandlers[4];
};

const THandlerEntry<TLayerForm> TLayerForm::kHandlers[4] = {
    {"BackClick", &TLayerForm::BackClick},
    {"FrontClick", &TLayerForm::FrontClick},
    {"FirstClick", &TLayerForm::FirstClick},
    {"SecondClick", &TLayerForm::SecondClick},
};

// Forms placed by centring: one that fits any screen, one taller than any.
std::string CentredDesign(const std::string& name, int height)
{
    return "object " + name + ": TCentredForm\n  AutoSize = True\n  Position = poScreenCenter\n"
           "  object Block: TImage\n    Bounds = 0, 0, 120, " + std::to_string(height) + "\n  end\nend\n";
}
const std::string kSmallCentred = CentredDesign("SmallCentred", 80);
const std::string kTallCentred = CentredDesign("TallCentred", 4000);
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
        LoadDesign(design, [](const std::string&) -> TNotifyEvent { return nullptr; });
    }
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        QTest::qWait(50);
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

TEST_F(LayerTest, RadioGroupRunsTheEventOnlyForTheNewlyCheckedButton)
{
    EXPECT_TRUE(form->First->Checked());
    EXPECT_EQ(form->Log, "") << "the design checks without running the event";
    QWidget* second = WidgetFor(form->Second);
    Click(second, {5, 8});
    EXPECT_TRUE(form->Second->Checked());
    EXPECT_FALSE(form->First->Checked());
    Click(second, {5, 8});
    EXPECT_EQ(form->Log, "second ") << "choosing the checked one again runs nothing";
    Click(WidgetFor(form->First), {5, 8});
    EXPECT_EQ(form->Log, "second first ");
}

TEST_F(LayerTest, FittedFormKeepsItsSize)
{
    EXPECT_EQ(window->size(), QSize(96, 107)) << "the union of the controls";
    window->resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(96, 107));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(Centring, KeepsTheTopLeftCornerInTheWorkArea)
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
        // This platform tells the frame only once the window is shown: what gets centred is a frame of the
        // client area's size, and a window at the area's edge is nudged by its frame.
        const QPoint centred(area.x() + (area.width() - shown->width()) / 2,
                             area.y() + (area.height() - shown->height()) / 2);
        const QRect frame = shown->frameGeometry();
        EXPECT_EQ(frame.x(), centred.x()) << c.design;
        if (c.fits) {
            EXPECT_EQ(frame.y(), centred.y()) << c.design;
        } else {
            EXPECT_TRUE(area.contains(frame.topLeft())) << c.design << ": frame at " << frame.y();
            EXPECT_LE(frame.y() - area.y(), shown->geometry().y() - frame.y()) << c.design << ": at the area's top";
        }
    }
}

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

TEST(Application, LaterFormsBelongToTheMainFormOnlyWhileItIsOnTheTaskBar)
{
    for (const bool onTaskBar : {false, true}) {
        ASSERT_EQ(Application->MainForm(), nullptr);
        Application->MainFormOnTaskBar = onTaskBar;
        TPlainForm* main = nullptr;
        TPlainForm* other = nullptr;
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
