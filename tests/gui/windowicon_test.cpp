// The main window's icon: the sizes the desktop's task lists, title bars and window switchers draw, each
// the committed picture as it is, at a scale of 1 and (gui.scale2) of 2.
#include "platform/testing/GuiTest.h"

#include "Unit1.h"
#include "platform/resources.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

TEST(WindowIconTest, SendsTheDesktopsSizesAsTheCommittedPicturesAtAnyScale)
{
    // Measured: 16 the task list, 22 and 48 xfwm4's title bar and Alt+Tab, 32 openbox's Alt+Tab.
    const QList<QSize> sizes = {{16, 16}, {22, 22}, {32, 32}, {48, 48}};
    // The main window reads its pictures from the current directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VELLMARK_SOURCE_DIR);
    auto* form = new TForm1(Application);
    const QIcon icon = WidgetFor(form)->windowIcon();
    EXPECT_EQ(icon.availableSizes(), sizes);
    // The other windows, the dialogs among them, have it from the program once the main window shows.
    form->Show();
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), sizes);

    // As X is sent it: for each size, the picture Qt asks for at the application's scale, in ARGB32.
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QString name = QStringLiteral("icon%1.png").arg(size.width());
        const QImage committed =
            QImage(QStringLiteral(VELLMARK_SOURCE_DIR "/editor/res/") + name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(committed.isNull());
        const QImage sent = icon.pixmap(size).toImage();
        EXPECT_EQ(sent.size(), size);
        EXPECT_EQ(sent.format(), QImage::Format_ARGB32);
        EXPECT_EQ(sent, committed);
        // The build's own pixels, neither copied nor converted on the way.
        const TReadyPixels* ready = FindReadyPixels(name.toStdString());
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(sent.constBits(), reinterpret_cast<const uchar*>(ready->Data));
    }
    delete form;
    std::filesystem::current_path(previous);
}
