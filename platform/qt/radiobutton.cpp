// TRadioButton on QRadioButton.
#include "native.h"
#include "native_stdctrls.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

namespace {

// The style's gap between the mark and the caption is wider than the designs allow for, and some styles'
// marks too. The mark keeps the size it has in Fusion, the style the designs were laid out in, and the gap
// a narrower one, whatever style is in force: the base style draws mark and caption in these rectangles.
class TightRadioStyle : public QProxyStyle {
public:
    static TightRadioStyle* Instance()
    {
        static auto* style = new TightRadioStyle;
        return style;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_RadioButtonLabelSpacing:
            return kSpacing;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kMark;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect box = option->rect;
        const int width = pixelMetric(PM_ExclusiveIndicatorWidth, option, widget);
        const int height = pixelMetric(PM_ExclusiveIndicatorHeight, option, widget);
        const QRect mark(box.left(), box.top() + (box.height() - height) / 2, width, height);
        const QRect caption(box.left() + width + kSpacing, box.top(), box.width() - width - kSpacing, box.height());
        switch (element) {
        case SE_RadioButtonIndicator:
            return visualRect(option->direction, box, mark);
        case SE_RadioButtonContents:
        case SE_RadioButtonFocusRect:
            return visualRect(option->direction, box, caption);
        case SE_RadioButtonClickRect:
            return visualRect(option->direction, box, mark | caption);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_RadioButton || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Mark, caption and focus frame each in its rectangle above, where a style's own drawing of the
        // whole would place them by its own measure.
        QStyleOptionButton part(*button);
        part.rect = subElementRect(SE_RadioButtonIndicator, button, widget);
        drawPrimitive(PE_IndicatorRadioButton, &part, painter, widget);
        part.rect = subElementRect(SE_RadioButtonContents, button, widget);
        drawControl(CE_RadioButtonLabel, &part, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*button);
            focus.rect = subElementRect(SE_RadioButtonFocusRect, button, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }

private:
    static constexpr int kMark = 14;  // Fusion's
    static constexpr int kSpacing = 3;
};

class TRadioButtonWidget : public QRadioButton {
public:
    explicit TRadioButtonWidget(TRadioButton* button)
    {
        // toggled, not clicked: choosing the checked button again must run nothing.
        connect(this, &QRadioButton::toggled, this, [this, button](bool checked) {
            UpdateTabStop();
            TWidgetsetAccess<TRadioButton>::Toggled(button, checked);
        });
        UpdateTabStop();
        setStyle(TightRadioStyle::Instance());
    }

    void UpdateTabStop() { setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus); }
};

struct TQtRadioButton : TQtControl, TRadioButtonNative {
    explicit TQtRadioButton(TRadioButton* button) : TQtControl(button, new TRadioButtonWidget(button)) {}

    QRadioButton* Button() const { return static_cast<QRadioButton*>(Widget.data()); }

    void SetText(const std::string& value) override { Button()->setText(QString::fromStdString(value)); }
    bool GetChecked() const override { return Button()->isChecked(); }
    void SetChecked(bool value) override { Button()->setChecked(value); }
};

const TRegisterClass<TRadioButton, TQtRadioButton> RadioButtonClass("TRadioButton",
                                                                     {DesignEvent<&TControl::OnClick>("OnClick")});

} // namespace
