// TPanel: a flat QLabel with a centred caption that takes clicks.
#include "clickable.h"
#include "widgetset.h"

#include "platform/extctrls.h"

#include <QAccessibleWidget>
#include <QLabel>

class TPanelWidget : public TClickable<QLabel> {
public:
    explicit TPanelWidget(TPanel* panel) : FPanel(panel)
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setFrameShape(QFrame::NoFrame);
        setAutoFillBackground(true);
    }

protected:
    void Clicked() override { FPanel->Click(); }

private:
    TPanel* FPanel;
};

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new TPanelWidget(this))) {}

std::string TPanel::Caption() const
{
    return WidgetAs<QLabel>(this)->text().toStdString();
}

void TPanel::SetCaption(const std::string& Value)
{
    WidgetAs<QLabel>(this)->setText(QString::fromStdString(Value));
}

void TPanel::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else if (Name == "BevelOuter" && Value.Text == "bvNone")
        return;  // the only bevel there is
    else
        TWinControl::SetDesignProperty(Name, Value);
}

namespace {

// A panel that takes clicks: a push button; its caption tells more, unless the design says otherwise.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Description && text.isEmpty())
            if (const auto* panel = accessible::ControlAs<TPanel>(object()))
                text = QString::fromStdString(panel->Caption());
        return text;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            accessible::ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

const TRegisterClass<TPanel> PanelClass("TPanel", {DesignEvent<&TControl::OnClick>("OnClick")},
                                        &accessible::Make<TPanelAccessible>);

} // namespace
