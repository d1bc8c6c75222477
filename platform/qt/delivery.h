// Where the funnel's held exception is shown: once the outermost event being delivered is done.
#pragma once

#include <QApplication>

// Every event passes here. Qt delivers events inside others (a paint inside a release, a first showing
// inside a show); a box opened there would run its modal loop before Qt has finished the outer event's
// own work.
class TFunnelApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int FDepth = 0;
};
