// Qt's own texts in the language LANG names, loaded at start-up, while the designs keep their left-to-right
// layout. ctest runs these under German and Arabic, with the main window's tests, whose texts must stay.
#include "ProgramForms.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

using QtTranslationsTest = ProgramFormsTest;

TEST_F(QtTranslationsTest, QtsOwnTextsFollowTheLanguageAndTheDesignsStayLeftToRight)
{
    auto* combo = static_cast<QComboBox*>(WidgetFor(Form1->ComboBox1));
    const std::unique_ptr<QMenu> menu(combo->lineEdit()->createStandardContextMenu());
    // The action's text is followed by its shortcut.
    EXPECT_NE(menu->actions().constFirst()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Undo"))
        << "the field's menu is not in " << QLocale::system().name().toStdString();
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(WidgetFor(Form1)->isLeftToRight());
    EXPECT_TRUE(combo->isLeftToRight());
}
