// The label: sized to its text from a fixed corner, in its design's font, with no background of its own.
#include "platform/testing/GuiTest.h"

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x0000FF;

// A label designed as the about window's name, laid over a red panel.
class TLabelForm : public TForm {
public:
    TLabelForm() : TForm(nullptr)
    {
        SetClientSize(300, 120);
        Back = new TPanel(this);
        Back->SetParent(this);
        Back->SetBounds(0, 0, 300, 120);
        Back->SetColor(kRed);
        Label = new TLabel(this);
        Label->SetParent(this);
        const std::pair<const char*, TDesignValue> design[] = {
            {"Caption", DesignValue("Credit line, 2006")},
            {"Font.Color", DesignValue("clWhite")},
            {"Font.Height", DesignValue("37")},
            {"Font.Name", DesignValue("Times New Roman")},
            {"Font.Style", DesignValue("", {"fsBold"})},
            // The designed size, given after the text, is only where the label starts from.
            {"Bounds", DesignValue("", {"10", "40", "252", "42"})},
        };
        for (const auto& [name, value] : design)
            Label->SetDesignProperty(name, value);
    }

    TPanel* Back;
    TLabel* Label;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TLabelForm>();
        window = WidgetFor(form.get());
        widget = WidgetFor(form->Label);
        ShowAndWait(window);
    }

    // The rectangle the text itself needs in the label's font.
    QSize TextSize() const
    {
        const QFontMetrics metrics(widget->font());
        return {metrics.horizontalAdvance(QString::fromStdString(form->Label->Caption())), metrics.height()};
    }

    std::unique_ptr<TLabelForm> form;
    QWidget* window = nullptr;
    QWidget* widget = nullptr;
};

} // namespace

TEST_F(LabelTest, SizesItselfToItsTextKeepingItsCorner)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the designed text", [] {}},
        {"a shorter text", [&] { form->Label->SetCaption("Tavik"); }},
        {"a longer text", [&] { form->Label->SetCaption("Tavik, with a much longer line"); }},
        {"a smaller font", [&] { form->Label->SetDesignProperty("Font.Height", DesignValue("12")); }},
        {"no text", [&] { form->Label->SetCaption(""); }},
    };
    for (const auto& c : cases) {
        c.change();
        const QSize text = TextSize();
        EXPECT_EQ(form->Label->Left(), 10) << c.what;
        EXPECT_EQ(form->Label->Top(), 40) << c.what;
        EXPECT_GE(form->Label->Width(), text.width()) << c.what;
        EXPECT_LE(form->Label->Width(), text.width() + 4) << c.what;
        EXPECT_EQ(form->Label->Height(), text.height()) << c.what;
        EXPECT_EQ(widget->geometry(), QRect(10, 40, form->Label->Width(), form->Label->Height())) << c.what;
    }
}

TEST_F(LabelTest, WhiteBoldLettersLieStraightOnWhatIsBehind)
{
    form->Label->SetCaption("Tavik");
    QApplication::processEvents();

    const QFontInfo face(widget->font());
    EXPECT_EQ(face.family().toStdString(), "Liberation Serif");
    EXPECT_TRUE(face.bold());
    EXPECT_EQ(face.pixelSize(), 37);

    const QImage shown = window->grab(widget->geometry()).toImage();
    int white = 0;
    int other = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (pixel == qRgb(255, 255, 255))
                ++white;
            else if (qRed(pixel) != 255)
                ++other;  // neither a letter, nor the panel, nor a blend of the two
        }
    }
    EXPECT_GT(white, 50) << "the letters";
    EXPECT_EQ(other, 0) << "the label paints no background of its own";
    EXPECT_EQ(PixelAt(window, widget->geometry().topLeft()), qRgb(255, 0, 0));
}

TEST(LabelBeforeShowingTest, HasItsTextsSizeWhenReadAndWhenFirstShown)
{
    TLabelForm form;
    QWidget* label = WidgetFor(form.Label);
    const auto textRect = [&](QPoint corner) {
        const QFontMetrics metrics(label->font());
        return QRect(corner, QSize(metrics.horizontalAdvance(QString::fromStdString(form.Label->Caption())),
                                   metrics.height()));
    };
    const auto expectFits = [&](QRect bounds, QRect text, const char* what) {
        EXPECT_EQ(bounds.topLeft(), text.topLeft()) << what;
        EXPECT_GE(bounds.width(), text.width()) << what;
        EXPECT_LE(bounds.width(), text.width() + 4) << what;
        EXPECT_EQ(bounds.height(), text.height()) << what;
    };

    const QRect read(form.Label->Left(), form.Label->Top(), form.Label->Width(), form.Label->Height());
    expectFits(read, textRect({10, 40}), "read before the window was ever shown");
    EXPECT_EQ(label->geometry(), read) << "the widget has the size that was read";

    // Changed while hidden and shown without anyone reading the size: the widget is sized by its showing.
    form.Label->SetCaption("Tavik");
    form.Label->SetDesignProperty("Bounds", DesignValue("", {"20", "50", "252", "42"}));
    ShowAndWait(WidgetFor(&form));
    expectFits(label->geometry(), textRect({20, 50}), "first shown");
    EXPECT_EQ(label->geometry(), QRect(form.Label->Left(), form.Label->Top(), form.Label->Width(), form.Label->Height()));
}
