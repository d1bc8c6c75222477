// TControl and TWinControl on QWidget, and colours.
#include "native.h"

#include "accessible.h"

#include "platform/forms.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

QColor ToQColor(TColor color, const QWidget* widget)
{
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

QFont ToQFont(const TFont& font, QFont base)
{
    if (!font.Name.empty())
        base.setFamilies({QString::fromStdString(font.Name)});
    if (font.Height > 0)
        base.setPixelSize(font.Height);
    base.setBold(font.Bold);
    return base;
}

TControl::TControl(TComponent* AOwner, TNativeControl* ANative) : TComponent(AOwner), FNative(ANative)
{
    if (QWidget* widget = WidgetOf(this)) {
        FWidth = widget->width();
        FHeight = widget->height();
        accessible::Attach(this, widget);
    }
}

TControl::~TControl()
{
    // Owned controls go before the widget that may hold theirs.
    DestroyComponents();
    accessible::Detach(WidgetOf(this));
    SetParent(nullptr);
    delete FNative;
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    if (FParent) {
        auto& siblings = FParent->FControls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    TNativeGraphic* graphic = GraphicOf(this);
    if (graphic && FVisible)
        graphic->Invalidate();
    FParent = AParent;
    // Added last, so it lies in front of its earlier siblings of its kind and takes the mouse first.
    if (FParent)
        FParent->FControls.push_back(this);
    if (graphic) {
        if (FParent && FVisible)
            graphic->Invalidate();
        return;
    }
    QWidget* widget = WidgetOf(this);
    if (FParent) {
        widget->setParent(WidgetOf(FParent));
        // Placed first: a child shown before it has a size of its own is first sized to its contents,
        // which for text means measuring it.
        widget->setGeometry(FLeft, FTop, FWidth, FHeight);
        widget->setVisible(FVisible);
    } else if (widget && widget->parentWidget()) {
        widget->hide();
        widget->setParent(nullptr);
    }
}

void TControl::SetParentComponent(TComponent* Parent)
{
    SetParent(dynamic_cast<TWinControl*>(Parent));
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const QRect old(FLeft, FTop, FWidth, FHeight);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (TNativeGraphic* graphic = GraphicOf(this)) {
        if (FVisible) {
            graphic->Invalidate(old);
            graphic->Invalidate();
        }
        return;
    }
    WidgetOf(this)->setGeometry(ALeft, ATop, AWidth, AHeight);
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (TNativeGraphic* graphic = GraphicOf(this)) {
        if (QWidget* host = graphic->Host(); Value && host && host->isVisible())
            graphic->Showing();
        graphic->Invalidate();
    } else if (FParent) {
        WidgetOf(this)->setVisible(Value);
    }
}

void TControl::SetEnabled(bool Value)
{
    FEnabled = Value;
    if (QWidget* widget = WidgetOf(this))
        widget->setEnabled(Value);
}

void TControl::SetFont(const TFont& Value)
{
    FFont = Value;
    QWidget* widget = WidgetOf(this);
    if (!widget) {
        FontChanged();
        return;
    }
    widget->setFont(ToQFont(Value, widget->font()));
    if (Value.Color != clWindowText) {
        QPalette palette = widget->palette();
        const QColor color = ToQColor(Value.Color, widget);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(role, color);
        widget->setPalette(palette);
    }
    FontChanged();
}

void TControl::SetColor(TColor Value)
{
    FColor = Value;
    QWidget* widget = WidgetOf(this);
    if (!widget || Value == clDefault)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(Value, widget));
    widget->setPalette(palette);
}

std::string TControl::AccessibleName() const
{
    if (const TNativeGraphic* graphic = GraphicOf(this))
        return graphic->AccessibleName.toStdString();
    return WidgetOf(this)->accessibleName().toStdString();
}

void TControl::SetAccessibleName(const std::string& Value)
{
    if (TNativeGraphic* graphic = GraphicOf(this))
        graphic->AccessibleName = QString::fromStdString(Value);
    else
        WidgetOf(this)->setAccessibleName(QString::fromStdString(Value));
}

std::string TControl::AccessibleDescription() const
{
    if (const TNativeGraphic* graphic = GraphicOf(this))
        return graphic->AccessibleDescription.toStdString();
    return WidgetOf(this)->accessibleDescription().toStdString();
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    if (TNativeGraphic* graphic = GraphicOf(this))
        graphic->AccessibleDescription = QString::fromStdString(Value);
    else
        WidgetOf(this)->setAccessibleDescription(QString::fromStdString(Value));
}

void TControl::Click()
{
    funnel::Run(this, OnClick);
}

namespace {

TColor ColorByName(const std::string& name)
{
    if (name == "clBtnFace")
        return clBtnFace;
    if (name == "clWindowText")
        return clWindowText;
    if (name == "clWhite")
        return clWhite;
    if (name == "clBlack")
        return clBlack;
    throw Exception("Unknown colour \"" + name + "\"");
}

} // namespace

void TControl::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    TFont font = FFont;
    if (Name == "Bounds") {
        const std::vector<int> bounds = Value.AsIntegers(4);
        SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    } else if (Name == "AccessibleName") {
        SetAccessibleName(Value.Text);
    } else if (Name == "AccessibleDescription") {
        SetAccessibleDescription(Value.Text);
    } else if (Name == "Visible") {
        SetVisible(Value.AsBoolean());
    } else if (Name == "Enabled") {
        SetEnabled(Value.AsBoolean());
    } else if (Name == "Color") {
        SetColor(ColorByName(Value.Text));
    } else if (Name == "Font.Name") {
        font.Name = Value.Text;
        SetFont(font);
    } else if (Name == "Font.Height") {
        font.Height = Value.AsInteger();
        SetFont(font);
    } else if (Name == "Font.Style") {
        font.Bold = Value.Has("fsBold");
        SetFont(font);
    } else if (Name == "Font.Color") {
        font.Color = ColorByName(Value.Text);
        SetFont(font);
    } else {
        throw Exception("Unknown property " + Name + " of " + this->Name());
    }
}

bool TWinControl::Focused() const
{
    return WidgetOf(this)->hasFocus();
}

void TWinControl::SetFocus()
{
    WidgetOf(this)->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "TabOrder")
        SetTabOrder(Value.AsInteger());
    else
        TControl::SetDesignProperty(Name, Value);
}
