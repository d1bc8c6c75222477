// TLabel on QLabel: plain text without a background, sized to its text.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QLabel>

class TLabelWidget : public QLabel {
public:
    explicit TLabelWidget(TLabel* label) : FLabel(label)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The letters lie straight on whatever is behind the label.
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Before the window's first paint, which draws the label at its size.
        FLabel->SettleSize();
        QLabel::showEvent(event);
    }

private:
    TLabel* FLabel;
};

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new TNativeControl(this, new TLabelWidget(this)))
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
    AutoSize();
}

void TLabel::AutoSize()
{
    // Measuring the text loads its font. A label not on screen, such as one in a window never shown yet,
    // measures once it is shown or its size is read.
    if (WidgetOf(this)->isVisible())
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
    const QSize size = WidgetAs<QLabel>(this)->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

namespace {

const TRegisterClass<TLabel> LabelClass("TLabel", {});

} // namespace
