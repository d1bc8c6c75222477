// The peer start-up: the bare window plus 176 labels, 88 showing the tiles through QImage and 88 for the
// overlays, empty as the program's are at start-up.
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
QLabel* AddLabel(QWidget* window, int cell)
{
    auto* label = new QLabel(window);
    label->setGeometry(64 * (cell % Columns), cell < Columns ? 0 : 64 * (cell / Columns) - 2, 64, 64);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget* window = CreateBareWindow();
    for (int cell = 0; cell < Cells; ++cell) {
        QImage image;
        if (!image.load(TileName(cell))) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(TileName(cell)));
            return 1;
        }
        AddLabel(window, cell)->setPixmap(QPixmap::fromImage(image));
    }
    for (int cell = 0; cell < Cells; ++cell)
        AddLabel(window, cell);
    const TEndAtFirstPaint end(window);
    window->show();
    QApplication::exec();
    EndAfterFirstPaint();
}
