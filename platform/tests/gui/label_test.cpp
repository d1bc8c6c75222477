// The label: sized to its text from a fixed corner, in its design's font, with no background of its own,
// painted by the form as Qt paints a label's plain text.
#include "platform/testing/GuiTest.h"

#include "platform/forms.h"
#include "platform/stdctrls.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x0000FF;

// A label designed as the about window's name, on a red form.
class TLabelForm : public TForm {
public:
    TLabelForm() : TForm(nullptr)
    {
        SetClientSize(300, 120);
        SetColor(kRed);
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

    TLabel* Label;
};

QRect BoundsOf(const TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// What Qt's own label makes of the same text in the same font: its size and its letters.
class TQtLabel {
public:
    TQtLabel(const TLabel* label, int pixelSize)
    {
        QFont font = QApplication::font();
        font.setFamilies({"Times New Roman"});
        font.setPixelSize(pixelSize);
        font.setBold(true);
        FLabel.setFont(font);
        FLabel.setTextFormat(Qt::PlainText);
        FLabel.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette palette = FLabel.palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        FLabel.setPalette(palette);
        // Given a text first: a label that never had one, as an empty text leaves a new one, measures as
        // none.
        FLabel.setText("-");
        FLabel.setText(QString::fromStdString(label->Caption()));
        FLabel.resize(FLabel.sizeHint());
    }

    QSize Size() const { return FLabel.sizeHint(); }
    QFont Font() const { return FLabel.font(); }

    // The window as it must look: red, with Qt's label at the corner.
    QImage Over(QSize window, QPoint corner)
    {
        QImage image(window, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        QPainter painter(&image);
        FLabel.render(&painter, corner, QRegion(), QWidget::DrawChildren);
        return image;
    }

private:
    QLabel FLabel;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TLabelForm>();
        window = WidgetFor(form.get());
        ShowAndWait(window);
    }

    std::unique_ptr<TLabelForm> form;
    QWidget* window = nullptr;
};

} // namespace

TEST_F(LabelTest, SizesItselfToItsTextKeepingItsCornerAsQtsLabelDoes)
{
    EXPECT_EQ(WidgetFor(form->Label), nullptr) << "painted by the form, with no widget of its own";
    EXPECT_EQ(HostFor(form->Label), window);
    const struct {
        const char* what;
        std::function<void()> change;
        int pixelSize;
    } cases[] = {
        {"the designed text", [] {}, 37},
        {"a shorter text", [&] { form->Label->SetCaption("Tavik"); }, 37},
        {"a longer text", [&] { form->Label->SetCaption("Tavik, with a much longer line"); }, 37},
        {"a smaller font", [&] { form->Label->SetDesignProperty("Font.Height", DesignValue("12")); }, 12},
        {"no text", [&] { form->Label->SetCaption(""); }, 12},
    };
    for (const auto& c : cases) {
        c.change();
        const TQtLabel qt(form->Label, c.pixelSize);
        const QFontMetrics metrics(qt.Font());
        const int advance = metrics.horizontalAdvance(QString::fromStdString(form->Label->Caption()));
        EXPECT_EQ(form->Label->Left(), 10) << c.what;
        EXPECT_EQ(form->Label->Top(), 40) << c.what;
        EXPECT_GE(form->Label->Width(), advance) << c.what;
        EXPECT_LE(form->Label->Width(), advance + 4) << c.what;
        EXPECT_EQ(form->Label->Height(), metrics.height()) << c.what;
        EXPECT_EQ(BoundsOf(form->Label).size(), qt.Size()) << c.what;
    }
}

TEST_F(LabelTest, WhiteBoldLettersLieStraightOnWhatIsBehindAsQtsLabelPaintsThem)
{
    form->Label->SetCaption("Tavik");
    QApplication::processEvents();
    const QRect bounds = BoundsOf(form->Label);
    TQtLabel qt(form->Label, 37);

    const QFontInfo face(qt.Font());
    EXPECT_EQ(face.family().toStdString(), "Liberation Serif");
    EXPECT_TRUE(face.bold());
    EXPECT_EQ(face.pixelSize(), 37);

    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, qt.Over(window->size(), bounds.topLeft())) << "the same letters in the same place";
    int white = 0;
    int other = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (pixel == qRgb(255, 255, 255))
                ++white;
            else if (qRed(pixel) != 255)
                ++other;  // neither a letter, nor the form, nor a blend of the two
        }
    }
    EXPECT_GT(white, 50) << "the letters";
    EXPECT_EQ(other, 0) << "the label paints no background of its own";
    EXPECT_EQ(PixelAt(window, bounds.topLeft()), qRgb(255, 0, 0));
}

TEST_F(LabelTest, AShownLabelsNewFontReachesTheScreenAlsoAtTheSameSize)
{
    QApplication::processEvents();
    const QRect bounds = BoundsOf(form->Label);
    // Counts the letters' pixels in the colour, as the screen shows the window now.
    auto lettersIn = [&](QRgb colour) {
        const QImage shown = ShownImage(window).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                count += shown.pixel(x, y) == colour;
        return count;
    };
    ASSERT_GT(lettersIn(qRgb(255, 255, 255)), 50);
    form->Label->SetDesignProperty("Font.Color", DesignValue("clBlack"));
    QApplication::processEvents();
    EXPECT_EQ(BoundsOf(form->Label), bounds) << "another colour, the same size";
    EXPECT_EQ(lettersIn(qRgb(255, 255, 255)), 0) << "the white letters are gone from the screen";
    EXPECT_GT(lettersIn(qRgb(0, 0, 0)), 50) << "the black ones are shown";
    // A caption set again fits a size set by code to the text again.
    form->Label->SetBounds(10, 40, 5, 5);
    form->Label->SetCaption(form->Label->Caption());
    EXPECT_EQ(BoundsOf(form->Label), bounds);
}

TEST_F(LabelTest, AssistiveToolsReadItsCaptionAsStaticTextOfTheForm)
{
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(AccessibleObjectFor(form->Label));
    ASSERT_NE(label, nullptr);
    form->Label->SetCaption("Tavik");
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), "Tavik");
    EXPECT_EQ(label->rect(), QRect(window->mapToGlobal(QPoint(10, 40)), BoundsOf(form->Label).size()));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(label->parent()->object(), window);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->object(), label->object());
    const QPoint middle = window->mapToGlobal(BoundsOf(form->Label).center());
    ASSERT_NE(root->childAt(middle.x(), middle.y()), nullptr);
    EXPECT_EQ(root->childAt(middle.x(), middle.y())->object(), label->object());
}

TEST(LabelBeforeShowingTest, HasItsTextsSizeWhenReadAndWhenFirstShown)
{
    TLabelForm form;
    QWidget* window = WidgetFor(&form);
    const auto expectFits = [&](QPoint corner, int pixelSize, const char* what) {
        const TQtLabel qt(form.Label, pixelSize);
        EXPECT_EQ(BoundsOf(form.Label), QRect(corner, qt.Size())) << what;
    };

    expectFits({10, 40}, 37, "read before the window was ever shown");

    // Changed while hidden and shown without anyone reading the size: the first paint has the new size.
    form.Label->SetCaption("Tavik");
    form.Label->SetDesignProperty("Bounds", DesignValue("", {"20", "50", "252", "42"}));
    ShowAndWait(window);
    TQtLabel qt(form.Label, 37);
    EXPECT_EQ(window->grab().toImage().convertToFormat(QImage::Format_RGB32), qt.Over(window->size(), {20, 50}))
        << "first shown";
    expectFits({20, 50}, 37, "first shown");
}
