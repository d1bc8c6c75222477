// The peer start-up: the bare window plus 176 labels showing the tiles and overlays through QImage.
#include "bare_window.h"
#include "first_paint.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace {

constexpr int Columns = 8;
constexpr int Cells = 88;

// A tile's file: row as two digits, column as one.
QString TileName(int cell)
{
    return QStringLiteral("map//%1%2.jpg").arg(cell / Columns, 2, 10, QLatin1Char('0')).arg(cell % Columns);
}

// Rows overlap by two pixels, as they do in the main window.
bool AddLabel(QWidget* window, int cell, const QString& file)
{
    QImage image;
    if (!image.load(file))
        return false;
    auto* label = new QLabel(window);
    label->setGeometry(64 * (cell % Columns), cell < Columns ? 0 : 64 * (cell / Columns) - 2, 64, 64);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget* window = CreateBareWindow();
    for (int cell = 0; cell < Cells; ++cell)
        if (!AddLabel(window, cell, TileName(cell))) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(TileName(cell)));
            return 1;
        }
    for (int cell = 0; cell < Cells; ++cell)
        if (!AddLabel(window, cell, QStringLiteral("map//0.png"))) {
            std::fprintf(stderr, "cannot load map//0.png\n");
            return 1;
        }
    const TEndAtFirstPaint end(window);
    window->show();
    QApplication::exec();
    EndAfterFirstPaint();
}
