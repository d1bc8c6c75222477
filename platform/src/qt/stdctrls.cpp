// TButton, TEdit and TRadioButton on their Qt counterparts.
#include "native.h"

#include "platform/stdctrls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

class TButtonWidget : public QPushButton {
public:
    explicit TButtonWidget(TButton* button)
    {
        // Qt clicks on Return only for a default button, which it draws so; here no button is drawn so,
        // and Return and Enter click the focused one, as Space does.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [button] { button->Click(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new TButtonWidget(this))) {}

std::string TButton::Caption() const
{
    return WidgetAs<QPushButton>(this)->text().toStdString();
}

void TButton::SetCaption(const std::string& Value)
{
    WidgetAs<QPushButton>(this)->setText(QString::fromStdString(Value));
}

void TButton::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new QLineEdit)) {}

std::string TEdit::Text() const
{
    return WidgetAs<QLineEdit>(this)->text().toStdString();
}

void TEdit::SetText(const std::string& Value)
{
    auto* edit = WidgetAs<QLineEdit>(this);
    edit->setText(QString::fromStdString(Value));
    // A long path shows its beginning, as it does when first typed.
    edit->setCursorPosition(0);
}

void TEdit::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Text")
        SetText(Value.Text);
    else
        TWinControl::SetDesignProperty(Name, Value);
}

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
