// TLabel: a graphic control whose parent paints its text, sized as Qt sizes a label's plain text.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

class TNativeLabel : public TNativeGraphic {
public:
    explicit TNativeLabel(TLabel* label) : TNativeGraphic(label), FLabel(label) {}

    void SetText(const QString& text)
    {
        FText = text;
        FHasText = true;
        // Laid out as QLabel lays out plain text: aligned to the reading direction's start and the top.
        const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        FFlags = static_cast<int>(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignTop)) |
                 Qt::TextExpandTabs;
        FDirection = direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    }
    const QString& Text() const { return FText; }

    void SetFont(const TFont& font) { FFont = ToQFont(font, QApplication::font()); }

    // What QLabel's size hint gives for the text without a frame, margin or indent; before it is given a
    // text, even an empty one, the room of one average character.
    QSize TextSize() const
    {
        const QFontMetrics metrics(FFont);
        if (!FHasText)
            return {metrics.averageCharWidth(), metrics.lineSpacing()};
        return metrics.boundingRect(QRect(0, 0, 2000, 2000), FFlags, FText).size();
    }

    void Paint(QPainter& painter, const QRect& bounds) const override
    {
        if (FText.isEmpty())
            return;
        painter.save();
        painter.setClipRect(bounds, Qt::IntersectClip);
        painter.setFont(FFont);
        painter.setPen(ToQColor(FLabel->Font().Color, Host()));
        painter.drawText(bounds, FFlags | FDirection, FText);
        painter.restore();
    }

    void Showing() override
    {
        // Before the window's first paint, which draws the label at its size.
        FLabel->SettleSize();
    }

private:
    TLabel* FLabel;
    QString FText;
    bool FHasText = false;
    QFont FFont = QApplication::font();
    int FFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    int FDirection = Qt::TextForceLeftToRight;
};

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner, new TNativeLabel(this))
{
    AutoSize();
}

std::string TLabel::Caption() const
{
    return NativeAs<TNativeLabel>(this)->Text().toStdString();
}

void TLabel::SetCaption(const std::string& Value)
{
    auto* native = NativeAs<TNativeLabel>(this);
    native->SetText(QString::fromStdString(Value));
    AutoSize();
    if (QAccessible::isActive() && native->AccessibleName.isEmpty()) {
        // The caption is the name assistive tools read.
        QAccessibleEvent event(native->AccessibleObject(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A size set by code stands until the text or the font changes.
    FSizeStale = false;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption") {
        SetCaption(Value.Text);
    } else {
        TControl::SetDesignProperty(Name, Value);
        // A designed size is only a starting point: the text decides.
        if (Name == "Bounds")
            AutoSize();
    }
}

void TLabel::FontChanged()
{
    NativeAs<TNativeLabel>(this)->SetFont(Font());
    AutoSize();
}

void TLabel::AutoSize()
{
    // Measuring the text loads its font. A label not on screen, such as one in a window never shown yet,
    // measures once it is shown or its size is read.
    const QWidget* host = NativeAs<TNativeLabel>(this)->Host();
    if (Visible() && host && host->isVisible())
        FitToText();
    else
        FSizeStale = true;
}

void TLabel::SettleSize() const
{
    if (FSizeStale)
        const_cast<TLabel*>(this)->FitToText();
}

void TLabel::FitToText()
{
    // The top-left corner stays where it is.
    const QSize size = NativeAs<TNativeLabel>(this)->TextSize();
    SetBounds(Left(), Top(), size.width(), size.height());
}

namespace {

// Static text named by its caption unless it is given a name of its own.
class TLabelAccessible : public accessible::TGraphicAccessible {
public:
    using TGraphicAccessible::TGraphicAccessible;

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text type) const override
    {
        QString text = TGraphicAccessible::text(type);
        const auto* label = accessible::ControlAs<TLabel>(object());
        if (type == QAccessible::Name && text.isEmpty() && label)
            text = NativeAs<TNativeLabel>(label)->Text();
        return text;
    }
};

const TRegisterClass<TLabel> LabelClass("TLabel", {}, &accessible::Make<TLabelAccessible>);

} // namespace
