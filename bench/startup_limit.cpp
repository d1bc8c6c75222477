// The limit of the start-up: the bare window's controls plus the 88 tiles decoded with libjpeg, each only
// as far as its cell shows, and painted by one widget in one pass. A window of 88 tiles cannot do less.
#include "bare_window.h"
#include "baselines.h"
#include "first_paint.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace {

constexpr int Columns = 8;

class TGrid : public QWidget {
public:
    explicit TGrid(QWidget* parent) : QWidget(parent)
    {
        // The tiles cover the widget: nothing behind it needs painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, 512, 702);
        for (int cell = 0; cell < baseline::Cells; ++cell) {
            char name[32];
            std::snprintf(name, sizeof name, "map//%02d%d.jpg", cell / Columns, cell % Columns);
            FTiles.LoadJpeg(cell, name);
        }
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
    QWidget* window = CreateBareWindow();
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
