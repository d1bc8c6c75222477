// The limit of the start-up: the bare window's controls plus the 88 tiles decoded with libjpeg, each only
// as far as its cell shows, and painted by one widget in one pass, and a window icon of the two classic
// sizes, one 16 x 16 and one 32 x 32 picture, from pixels the build decoded. A window of 88 tiles cannot
// do less. With --read-ahead it first tells the system which tiles it will read, for start-up from a cold
// page cache.
#include "bare_window.h"
#include "baselines.h"
#include "first_paint.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 8;

QIcon ReadyIcon()
{
    QIcon icon;
    for (const char* name : {"icon16.png", "icon32.png"}) {
        const TReadyPixels& pixels = *FindReadyPixels(name);
        const QImage image(reinterpret_cast<const uchar*>(pixels.Data), pixels.Width, pixels.Height,
                           pixels.Width * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

std::string TileName(int cell)
{
    char name[32];
    std::snprintf(name, sizeof name, "map//%02d%d.jpg", cell / Columns, cell % Columns);
    return name;
}

// The program's own hint: open, posix_fadvise(WILLNEED) and close each tile, the cheapest way to have the
// system fetch them side by side while the controls are made.
void HintTiles()
{
    std::vector<std::string> names;
    for (int cell = 0; cell < baseline::Cells; ++cell)
        names.push_back(TileName(cell));
    FilesWillBeRead(names);
}

class TGrid : public QWidget {
public:
    explicit TGrid(QWidget* parent) : QWidget(parent)
    {
        // The tiles cover the widget: nothing behind it needs painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, 512, 702);
        for (int cell = 0; cell < baseline::Cells; ++cell)
            FTiles.LoadJpeg(cell, TileName(cell));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        baseline::PaintCells(painter, event->rect(), &FTiles, nullptr);
    }

private:
    baseline::TDirectPictures FTiles;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    // From a cold page cache the limit hints as the program does; warm, it does not need to.
    if (argc > 1 && std::strcmp(argv[1], "--read-ahead") == 0)
        HintTiles();
    QWidget* window = CreateBareWindow();
    window->setWindowIcon(ReadyIcon());
    try {
        new TGrid(window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const TEndAtFirstPaint end(window);
    window->show();
    QApplication::exec();
    EndAfterFirstPaint();
}
