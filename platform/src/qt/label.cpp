// TLabel on QLabel: plain text without a background, sized to its text.
#include "native.h"

#include "platform/stdctrls.h"

#include <QLabel>

namespace {

QLabel* NewLabelWidget()
{
    auto* widget = new QLabel;
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The letters lie straight on whatever is behind the label.
    widget->setAutoFillBackground(false);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

} // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new TNativeControl(this, NewLabelWidget()))
{
    AutoSize();
}

std::string TLabel::Caption() const
{
    return WidgetAs<QLabel>(this)->text().toStdString();
}

void TLabel::SetCaption(const std::string& Value)
{
    WidgetAs<QLabel>(this)->setText(QString::fromStdString(Value));
    AutoSize();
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
    AutoSize();
}

void TLabel::AutoSize()
{
    // The top-left corner stays where it is.
    const QSize size = WidgetAs<QLabel>(this)->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}
