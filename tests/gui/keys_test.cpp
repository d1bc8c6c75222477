// The two windows from the keyboard: Ctrl+O and Ctrl+S, the credit line as a tab stop, and the about
// window shown active with its slider focused however it is shown, its slider set by assistive tools.
#include "ProgramForms.h"
#include "platform/testing/TempDir.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the presses of S that reach any widget while it lives.
class KeyPressRecorder : public QObject {
public:
    KeyPressRecorder() { qApp->installEventFilter(this); }
    ~KeyPressRecorder() override { qApp->removeEventFilter(this); }

    int Presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_S)
            ++Presses;
        return false;
    }
};

class KeysTest : public ProgramFormsTest {
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        window = WidgetFor(Form1);
        about = WidgetFor(Form2);
        panel = WidgetFor(Form1->Panel1);
        slider = WidgetFor(Form2->TrackBar1);
        ActivateMain();
    }

    void ActivateMain()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A key as the platform delivers it: to the window, which hands it to the focused control.
    static void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target->windowHandle(), key, modifiers);
    }

    static void SendKey(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(target->windowHandle(), &event);
    }

    QWidget* window = nullptr;
    QWidget* about = nullptr;
    QWidget* panel = nullptr;
    QWidget* slider = nullptr;
};

} // namespace

TEST_F(KeysTest, CtrlOAndCtrlSRunOpenAndSaveFromAnywhereInTheMainWindowOnly)
{
    // With no file open, each Save is one error box: a count of the runs.
    ErrorBoxWatcher watcher;
    std::size_t runs = 0;
    for (TWinControl* control : std::initializer_list<TWinControl*>{Form1->Button1, Form1->Panel1, Form1->ComboBox1,
                                                                    Form1->Button2, Form1->RadioButton2}) {
        control->SetFocus();
        Key(window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(watcher.Boxes.size(), ++runs) << "Ctrl+S on " << control->Name();
        EXPECT_EQ(watcher.Boxes.back().Text, "Cannot open file \"\". No such file or directory.");
    }
    // Neither S nor Shift+Ctrl+S is the shortcut, and the key reached the focused field.
    Form1->ComboBox1->SetFocus();
    Key(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(watcher.Boxes.size(), runs);

    // A held key runs it once, and neither the press nor its repeats reach the focused field or button.
    for (TWinControl* control : std::initializer_list<TWinControl*>{Form1->ComboBox1, Form1->Button2}) {
        control->SetFocus();
        KeyPressRecorder reached;
        SendKey(window, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, false);
        for (int i = 0; i < 3; ++i) {
            SendKey(window, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, true);
            SendKey(window, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, true);
        }
        SendKey(window, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, false);
        EXPECT_EQ(watcher.Boxes.size(), ++runs) << "one Save for one held press on " << control->Name();
        EXPECT_EQ(reached.Presses, 0) << "presses of S that reached a control, " << control->Name() << " focused";
    }

    // In the about window the keys are its own.
    Click(panel, {40, 8});
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    Key(about, Qt::Key_S, Qt::ControlModifier);
    FileDialogAnswer none("");
    Key(about, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(watcher.Sentinel());
    EXPECT_EQ(watcher.Boxes.size(), runs);
    EXPECT_FALSE(none.Seen);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(KeysTest, CtrlOAndCtrlSInTheReleaseFieldOpenAndSaveTheFile)
{
    TempDir dir;
    const auto offset = static_cast<std::size_t>(TableOffset);
    std::vector<std::uint8_t> bytes(offset + FlagTableSize + 16, 0xAB);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), FlagTableSize, 0);
    const std::string target = dir.Write("target.bin", bytes);
    Form1->ComboBox1->SetFocus();
    {
        FileDialogAnswer answer(target);
        Key(window, Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(answer.Seen) << "Ctrl+O ran Open";
    }
    EXPECT_EQ(Form1->Edit1->Text(), target);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), "Loaded.");

    ActivateMain();
    Click(window, {64 * 3 + 32, 31});
    ASSERT_EQ(CellFlags[3], 1);
    Form1->ComboBox1->SetFocus();
    Key(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), "Saved.");
    EXPECT_EQ(Form1->ComboBox1->Text(), "1.3.4 (Ru)") << "the shortcuts typed nothing into the field";
    bytes[offset + 4 * 3] = 1;
    EXPECT_EQ(TempDir::Read(target), bytes);
}

TEST_F(KeysTest, CreditLineIsATabStopWithAFocusRectangleThatAClickNeverFocuses)
{
    QWidget* combo = WidgetFor(Form1->ComboBox1);

    // A click runs it and leaves the main window's focus where it was.
    ASSERT_TRUE(Form1->Button1->Focused());
    Click(panel, {40, 8});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(window->focusWidget(), WidgetFor(Form1->Button1));
    Form2->Hide();
    ActivateMain();
    const QImage unfocused = panel->grab().toImage();

    // Tab from Save reaches it right before the release selector; Shift+Tab comes back to it.
    QWidget* before = nullptr;
    for (int i = 0; i < 8 && QApplication::focusWidget() != combo; ++i) {
        before = QApplication::focusWidget();
        Key(window, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), combo);
    EXPECT_EQ(before, panel);
    Key(window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(Form1->Panel1->Focused());

    // While focused it shows a rectangle along its edges, set off from the panel's colour on every side;
    // leaving it takes the rectangle away.
    const auto edgeChange = [&unfocused](const QImage& shown) {
        const auto difference = [&](int x, int y) {
            const QRgb a = shown.pixel(x, y), b = unfocused.pixel(x, y);
            return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        };
        const int w = shown.width(), h = shown.height();
        std::array<int, 4> sides{};  // the strongest change along the left, top, right and bottom edge
        for (int y = 1; y < h - 1; ++y) {
            sides[0] = std::max(sides[0], difference(0, y));
            sides[2] = std::max(sides[2], difference(w - 1, y));
        }
        for (int x = 1; x < w - 1; ++x) {
            sides[1] = std::max(sides[1], difference(x, 0));
            sides[3] = std::max(sides[3], difference(x, h - 1));
        }
        return sides;
    };
    const std::array<int, 4> focused = edgeChange(panel->grab().toImage());
    Key(window, Qt::Key_Tab);
    const std::array<int, 4> left = edgeChange(panel->grab().toImage());
    for (int side = 0; side < 4; ++side) {
        EXPECT_GE(focused[static_cast<std::size_t>(side)], 40) << "side " << side;
        EXPECT_EQ(left[static_cast<std::size_t>(side)], 0) << "side " << side;
    }
}

TEST_F(KeysTest, SpaceReturnAndEnterOnTheCreditLineShowTheAboutWindow)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& c : cases) {
        Form1->Panel1->SetFocus();
        Key(window, c.key, c.modifiers);
        EXPECT_TRUE(about->isVisible()) << c.what;
        Form2->Hide();
        ActivateMain();
    }
    // Another key does nothing.
    Form1->Panel1->SetFocus();
    Key(window, Qt::Key_A);
    Key(window, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(KeysTest, AboutWindowComesUpActiveWithItsSliderFocusedHoweverItIsShown)
{
    const struct {
        const char* what;
        std::function<void()> show;
    } cases[] = {
        {"a click on the credit line", [&] { Click(panel, {40, 8}); }},
        {"Return on the credit line", [&] {
             Form1->Panel1->SetFocus();
             Key(window, Qt::Key_Return);
         }},
        {"the credit line's action", [&] {
             QAccessible::queryAccessibleInterface(panel)->actionInterface()->doAction(
                 QAccessibleActionInterface::pressAction());
         }},
    };
    for (const auto& c : cases) {
        c.show();
        // Qt counts a tool window as active while its owner is: only the application's own answer tells.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == about; })) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), slider) << c.what;
        Key(about, Qt::Key_End);
        ASSERT_FALSE(about->isVisible()) << c.what;
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << "the main window is active again after " << c.what;
    }
}

TEST_F(KeysTest, SliderValueSetByAssistiveToolsIsAMoveOfTheUser)
{
    Click(panel, {40, 8});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 1000);

    value->setCurrentValue(999);
    EXPECT_EQ(Form2->TrackBar1->Position(), 999);
    EXPECT_EQ(value->currentValue().toInt(), 999);
    EXPECT_TRUE(about->isVisible());
    value->setCurrentValue(1000);
    EXPECT_FALSE(about->isVisible()) << "at 1000 the window hides";

    // Shown again with the slider still at 1000, setting the same value hides it too.
    Click(panel, {40, 8});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    value->setCurrentValue(1000);
    EXPECT_FALSE(about->isVisible());
}
