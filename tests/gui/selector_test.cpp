// The release selector as the main window's design makes it: every label shows whole.
#include "ProgramForms.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

// The selector as the main window's design makes it, in its face and at its size; also run at a scale
// of 2, where text and frame round differently.
using SelectorLabelsTest = ProgramFormsTest;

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
