// The bare start-up: a plain Qt program with the main window's controls and no pictures.
#include "bare_window.h"
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget* window = CreateBareWindow();
    const TEndAtFirstPaint end(window);
    window->show();
    QApplication::exec();
    EndAfterFirstPaint();
}
