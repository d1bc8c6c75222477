// TRadioButton on QRadioButton.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QProxyStyle>
#include <QRadioButton>

// The style's gap between the mark and the caption is wider than the designs allow for.
class TightRadioStyle : public QProxyStyle {
public:
    static TightRadioStyle* Instance()
    {
        static auto* style = new TightRadioStyle;
        return style;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class TRadioButtonWidget : public QRadioButton {
public:
    explicit TRadioButtonWidget(TRadioButton* button) : FButton(button)
    {
        // toggled, not clicked: choosing the checked button again must run nothing.
        connect(this, &QRadioButton::toggled, this, [this](bool checked) {
            UpdateTabStop();
            if (checked && !FButton->FSettingChecked)
                FButton->Click();
        });
        UpdateTabStop();
        setStyle(TightRadioStyle::Instance());
    }

    void UpdateTabStop() { setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus); }

private:
    TRadioButton* FButton;
};

TRadioButton::TRadioButton(TComponent* AOwner)
    : TWinControl(AOwner, new TNativeControl(this, new TRadioButtonWidget(this)))
{
}

std::string TRadioButton::Caption() const
{
    return WidgetAs<QRadioButton>(this)->text().toStdString();
}

void TRadioButton::SetCaption(const std::string& Value)
{
    WidgetAs<QRadioButton>(this)->setText(QString::fromStdString(Value));
}

bool TRadioButton::Checked() const
{
    return WidgetAs<QRadioButton>(this)->isChecked();
}

void TRadioButton::SetChecked(bool Value)
{
    FSettingChecked = true;
    WidgetAs<QRadioButton>(this)->setChecked(Value);
    FSettingChecked = false;
}

void TRadioButton::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else if (Name == "Checked")
        SetChecked(Value.AsBoolean());
    else
        TWinControl::SetDesignProperty(Name, Value);
}

namespace {

const TRegisterClass<TRadioButton> RadioButtonClass("TRadioButton", {DesignEvent<&TControl::OnClick>("OnClick")});

} // namespace
