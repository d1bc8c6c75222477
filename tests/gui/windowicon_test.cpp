// The main window's icon: one drawing at every size a task bar or window switcher asks for, at any scale.
#include "platform/testing/GuiTest.h"

#include "Unit1.h"

#include <QApplication>
#include <QWidget>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>

TEST(WindowIconTest, CarriesEverySizeOfTheDrawingForTheWindowAndTheApplication)
{
    const QList<QSize> sizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    // The main window reads its pictures from the current directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VELLMARK_SOURCE_DIR);
    auto* form = new TForm1(Application);
    const QIcon icon = WidgetFor(form)->windowIcon();
    EXPECT_EQ(icon.availableSizes(), sizes);
    // The other windows, the dialogs among them, have it from the program once the main window shows.
    form->Show();
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), sizes);
    // Each size is the committed picture of that size, the same file that goes into hicolor.
    for (const QSize& size : sizes) {
        const QString file = QStringLiteral(VELLMARK_SOURCE_DIR "/editor/res/icon%1.png").arg(size.width());
        const QImage committed = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(committed.isNull()) << file.toStdString();
        EXPECT_EQ(shown.pixel(size.width() / 2, size.height() / 3), committed.pixel(size.width() / 2, size.height() / 3))
            << size.width();
    }

    // Above a scale of 1 each request gets the drawing made for its size in device pixels, once.
    const struct {
        int size;
        qreal scale;
        int drawing;
    } scaled[] = {{16, 2.0, 32}, {24, 2.0, 48}, {32, 1.5, 48}, {128, 2.0, 256}, {16, 1.0, 16}};
    for (const auto& c : scaled) {
        const QPixmap shown = icon.pixmap(QSize(c.size, c.size), c.scale);
        EXPECT_EQ(shown.size(), QSize(c.drawing, c.drawing)) << c.size << " at " << c.scale;
        EXPECT_EQ(shown.devicePixelRatio(), c.scale) << c.size << " at " << c.scale;
        const QString file = QStringLiteral(VELLMARK_SOURCE_DIR "/editor/res/icon%1.png").arg(c.drawing);
        const QImage committed = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), committed)
            << c.size << " at " << c.scale;
    }
    delete form;
    std::filesystem::current_path(previous);
}
