// The bare window: the bottom bar's controls at the places the main window has them.
#include "bare_window.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

namespace {

// Returns the widget with the type it was given, so that a call can be chained with a setter of
// that widget's own class, as setAlignment and setEnabled are below.
template <class TWidget>
TWidget* Place(TWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

QWidget* CreateBareWindow()
{
    // The same face and size as the main window, so that both load the same fonts.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    // Each control is made with window as its parent, so the window owns all of them, and the
    // caller owns the window.
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Vellmark"));
    window->setFixedSize(512, 747);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    window->setFont(font);

    Place(new QPushButton(QStringLiteral("Save"), window), 436, 702, 75, 25);
    auto* status = Place(new QStatusBar(window), 0, 728, 512, 19);
    // The status bar lays out its own widgets, so this panel gets a fixed width rather than a
    // place.
    auto* panel = new QLabel(status);
    panel->setFixedWidth(50);
    status->addWidget(panel);
    // 431 + 81 = 512, so the label ends at the window's right edge, over the status bar's band
    // from 728 to 747.
    Place(new QLabel(QStringLiteral("© Tavik, 2026"), window), 431, 730, 81, 16)->setAlignment(Qt::AlignCenter);
    auto* versions = Place(new QComboBox(window), 0, 703, 73, 21);
    versions->setEditable(true);
    versions->addItems({QStringLiteral("1.3.4 (Ru)"), QStringLiteral("1.3.6 (Ch)"), QStringLiteral("1.4.2 (Ru)"),
                        QStringLiteral("1.4.4 (PWI)")});
    Place(new QPushButton(QStringLiteral("Open"), window), 70, 702, 75, 25);
    // The field runs from 146 to 146 + 288 = 434, which fills the gap between Open (70 to 145) and
    // Save (436 to 511).
    Place(new QLineEdit(window), 146, 703, 288, 21)->setEnabled(false);
    Place(new QRadioButton(QStringLiteral("Map 2"), window), 377, 729, 48, 17);
    // Both radio buttons have the window as their parent, so Qt's auto-exclusivity keeps only one
    // checked. Map 1 starts checked.
    Place(new QRadioButton(QStringLiteral("Map 1"), window), 323, 729, 48, 17)->setChecked(true);
    return window;
}
