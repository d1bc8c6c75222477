// A windowed control's native side: its QWidget, and colours and fonts in Qt's terms.
#include "native.h"

#include "accessible.h"

#include <QApplication>
#include <QPalette>

// Two named colours come from the palette. Any other value is read as packed RGB with red in the
// lowest byte, so 0x0000FF gives QColor(255, 0, 0).
QColor ToQColor(TColor color, const QWidget* widget)
{
    // Without a widget, the application-wide palette supplies the named colours.
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    switch (color) {
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    default:
        return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF));
    }
}

// An empty name keeps the base families, and a height of zero or less keeps the base size.
// Boldness is always overwritten from the font.
QFont ToQFont(const TFont& font, QFont base)
{
    if (!font.Name.empty())
        base.setFamilies({QString::fromStdString(font.Name)});
    if (font.Height > 0)
        base.setPixelSize(font.Height);
    base.setBold(font.Bold);
    return base;
}

TQtControl::TQtControl(TControl* control, QWidget* widget) : Control(control), Widget(widget) {}

void TQtControl::Created()
{
    if (Widget)
        accessible::Attach(Control, Widget);
}

void TQtControl::Destroying()
{
    accessible::Detach(Widget.data());
}

void TQtControl::InitialSize(int& width, int& height) const
{
    width = Widget->width();
    height = Widget->height();
}

void TQtControl::SetParent(TWinControl* /*old*/)
{
    // Reads the new parent from the control. The old one passed in is not used.
    const TWinControl* parent = Control->Parent();
    if (parent) {
        Widget->setParent(WidgetOf(parent));
        // Placed first: a child shown before it has a size of its own is first sized to its contents,
        // which for text means measuring it.
        Widget->setGeometry(ToQRect(Control->BoundsRect()));
        Widget->setVisible(Control->Visible());
    } else if (Widget && Widget->parentWidget()) {
        Widget->hide();
        Widget->setParent(nullptr);
    }
}

void TQtControl::SetBounds(const TRect& /*old*/)
{
    Widget->setGeometry(ToQRect(Control->BoundsRect()));
}

void TQtControl::SetShown(bool value)
{
    // An unparented control's visibility is applied later by SetParent, when it gets a parent.
    if (Control->Parent())
        Widget->setVisible(value);
}

// A widget its parent widget took with it hears nothing more.
void TQtControl::SetEnabled(bool value)
{
    if (Widget)
        Widget->setEnabled(value);
}

void TQtControl::SetFont(const TFont& value)
{
    if (!Widget)
        return;
    Widget->setFont(ToQFont(value, Widget->font()));
    // clWindowText leaves the palette untouched. Any other colour is set on the three text roles,
    // so labels, buttons and edits all take it.
    if (value.Color != clWindowText) {
        QPalette palette = Widget->palette();
        const QColor color = ToQColor(value.Color, Widget);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(role, color);
        Widget->setPalette(palette);
    }
}

void TQtControl::SetColor(TColor value)
{
    // clDefault leaves the widget's palette unchanged.
    if (!Widget || value == clDefault)
        return;
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, ToQColor(value, Widget));
    Widget->setPalette(palette);
}

void TQtControl::SetAccessibleName(const std::string& value)
{
    Widget->setAccessibleName(QString::fromStdString(value));
}

void TQtControl::SetAccessibleDescription(const std::string& value)
{
    Widget->setAccessibleDescription(QString::fromStdString(value));
}

bool TQtControl::Focused() const
{
    // A widget that is already gone counts as unfocused.
    return Widget && Widget->hasFocus();
}

void TQtControl::SetFocus()
{
    Widget->setFocus(Qt::OtherFocusReason);
}
