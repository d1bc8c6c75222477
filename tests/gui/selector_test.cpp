// The release selector and the map buttons as the main window's design makes them: every label shows
// whole, whatever style draws them.
#include "ProgramForms.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QtMath>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

// The selector as the main window's design makes it, in its face and at its size; also run at a scale
// of 2, where text and frame round differently.
using SelectorLabelsTest = ProgramFormsTest;

// A style asked for and not found would leave Qt's own in force, and the tests proving nothing.
TEST_F(SelectorLabelsTest, TheStyleAskedForIsInForce)
{
    const QString wanted = QString::fromLocal8Bit(qgetenv("QT_STYLE_OVERRIDE"));
    if (!wanted.isEmpty()) {
        EXPECT_EQ(QApplication::style()->name().toLower(), wanted.toLower());
    }
}

TEST_F(SelectorLabelsTest, EveryLabelShowsWholeInTheField)
{
    auto* combo = static_cast<QComboBox*>(WidgetFor(Form1->ComboBox1));
    ASSERT_EQ(combo->size(), QSize(73, 21));
    QLineEdit* field = combo->lineEdit();
    // Where QLineEdit lays its text: its contents less the text margins and the 2 pixels it keeps clear
    // on either side.
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field) : 0;
    const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field)
                           .marginsRemoved(field->textMargins())
                           .adjusted(2, 0, -2, 0);
    const QFontMetricsF metrics(field->font(), field);
    for (int i = 0; i < combo->count(); ++i) {
        // QLineEdit scrolls once the rounded width and one pixel for the caret exceed that room.
        const QString label = combo->itemText(i);
        EXPECT_LE(qRound(metrics.horizontalAdvance(label)) + 1, text.width())
            << label.toStdString() << " in " << field->font().family().toStdString() << " "
            << field->font().pixelSize() << " px";
    }

    // The field covers neither the frame's lines nor the arrow's button.
    QStyleOptionComboBox box;
    box.initFrom(combo);
    box.editable = true;
    box.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, combo);
    EXPECT_GE(field->geometry().left(), 1);
    EXPECT_GE(field->geometry().top(), 1);
    EXPECT_LE(field->geometry().bottom(), combo->height() - 2);
    EXPECT_LT(field->geometry().right(), arrow.left());
}

// The arrow is drawn in its own button, where the field does not cover it.
TEST_F(SelectorLabelsTest, ArrowShowsInItsButton)
{
    auto* combo = static_cast<QComboBox*>(WidgetFor(Form1->ComboBox1));
    QStyleOptionComboBox box;
    box.initFrom(combo);
    box.editable = true;
    box.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, combo);
    const QImage shown = combo->grab().toImage();
    // The middle of the button, clear of its frame: the arrow's colour beside the button's.
    const qreal ratio = shown.devicePixelRatio();
    const QRect middle(QPoint(qRound((arrow.center().x() - 2) * ratio), qRound((arrow.center().y() - 1) * ratio)),
                       QSize(qRound(4 * ratio), qRound(3 * ratio)));
    QSet<QRgb> colours;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 1) << "nothing drawn in the arrow's button";
}

// The map buttons as the design makes them: the caption whole beside the mark, within the button.
using MapButtonLabelsTest = ProgramFormsTest;

TEST_F(MapButtonLabelsTest, EveryCaptionShowsWholeBesideTheMark)
{
    for (TRadioButton* control : {Form1->RadioButton1, Form1->RadioButton2}) {
        auto* button = static_cast<QRadioButton*>(WidgetFor(control));
        ASSERT_EQ(button->size(), QSize(48, 17));
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect mark = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QRect caption = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        const QFontMetricsF metrics(button->font(), button);
        EXPECT_LE(qCeil(metrics.horizontalAdvance(button->text())), caption.width()) << button->text().toStdString();
        EXPECT_TRUE(button->rect().contains(mark)) << button->text().toStdString();
        EXPECT_TRUE(button->rect().contains(caption)) << button->text().toStdString();
        EXPECT_LE(mark.right(), caption.left()) << button->text().toStdString();
    }
}
