// TLabel: a graphic control whose parent paints its text, measured as Qt measures a label's plain text.
#include "native.h"
#include "native_stdctrls.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

struct TQtLabel : TNativeGraphic, TLabelNative {
    explicit TQtLabel(TLabel* label) : TNativeGraphic(label) {}

    void SetText(const std::string& value) override
    {
        FText = QString::fromStdString(value);
        FHasText = true;
        // Laid out as QLabel lays out plain text: aligned to the reading direction's start and the top.
        const Qt::LayoutDirection direction = FText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        FFlags = static_cast<int>(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignTop)) |
                 Qt::TextExpandTabs;
        FDirection = direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
        // Only on screen: reading the size of a label not on screen would measure it now.
        if (Control->Visible() && HostShown())
            Invalidate();
        if (QAccessible::isActive() && Control->AccessibleName().empty()) {
            // The caption is the name assistive tools read.
            QAccessibleEvent event(AccessibleObject(), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

    void SetFont(const TFont& font) override
    {
        FFont = ToQFont(font, QApplication::font());
        // A font of the same size, as another colour, refits to no new bounds that would repaint it.
        if (Control->Visible() && HostShown())
            Invalidate();
    }

    // What QLabel's size hint gives for the text without a frame, margin or indent; before it is given a
    // text, even an empty one, the room of one average character.
    void TextSize(int& width, int& height) const override
    {
        const QFontMetrics metrics(FFont);
        const QSize size = FHasText ? metrics.boundingRect(QRect(0, 0, 2000, 2000), FFlags, FText).size()
                                    : QSize(metrics.averageCharWidth(), metrics.lineSpacing());
        width = size.width();
        height = size.height();
    }

    bool HostShown() const override
    {
        const QWidget* host = Host();
        return host && host->isVisible();
    }

    void Paint(QPainter& painter, const QRect& bounds) const override
    {
        if (FText.isEmpty())
            return;
        painter.save();
        painter.setClipRect(bounds, Qt::IntersectClip);
        painter.setFont(FFont);
        painter.setPen(ToQColor(Control->Font().Color, Host()));
        painter.drawText(bounds, FFlags | FDirection, FText);
        painter.restore();
    }

    void Showing() override
    {
        // Before the window's first paint, which draws the label at its size.
        TWidgetsetAccess<TControl>::SettleSize(Control);
    }

    bool SizedLate() const override { return true; }

private:
    QString FText;
    bool FHasText = false;
    QFont FFont = QApplication::font();
    int FFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    int FDirection = Qt::TextForceLeftToRight;
};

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
            text = QString::fromStdString(label->Caption());
        return text;
    }
};

const TRegisterClass<TLabel, TQtLabel> LabelClass("TLabel", {}, &accessible::Make<TLabelAccessible>);

} // namespace
