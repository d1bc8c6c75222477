// TStatusBar: fixed-width text panels in the system's status bar font.
#include "native.h"

#include "accessible.h"

#include "platform/comctrls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

class TStatusBarWidget : public QWidget {
public:
    TStatusBarWidget()
    {
        // The bar keeps the system's status bar font whatever its form uses.
        setFont(QApplication::font("QStatusBar"));
        setAttribute(Qt::WA_SetFont);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 1, 2, 1);
        layout->setSpacing(2);
        // The trailing stretch takes the spare width, so panels pack from the left.
        layout->addStretch(1);
    }

    // at() throws std::out_of_range for an index outside 0..Count()-1; a negative index becomes
    // huge after the cast and throws too.
    QLabel* Panel(int index) const { return FPanels.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(FPanels.size()); }

    void Add(int width)
    {
        auto* panel = new QLabel(this);
        panel->setTextFormat(Qt::PlainText);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Inserted at index Count() before the push_back, so it lands after the existing panels
        // and before the stretch: with two panels the stretch sits at index 2, the new panel takes
        // 2 and the stretch moves to 3.
        static_cast<QHBoxLayout*>(layout())->insertWidget(Count(), panel);
        FPanels.push_back(panel);
    }

private:
    std::vector<QLabel*> FPanels;
};

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner, new TNativeControl(this, new TStatusBarWidget))
{
}

int TStatusBar::PanelCount() const
{
    return WidgetAs<TStatusBarWidget>(this)->Count();
}

void TStatusBar::AddPanel(int Width)
{
    WidgetAs<TStatusBarWidget>(this)->Add(Width);
}

std::string TStatusBar::PanelText(int Index) const
{
    return WidgetAs<TStatusBarWidget>(this)->Panel(Index)->text().toStdString();
}

void TStatusBar::SetPanelText(int Index, const std::string& Value)
{
    QWidget* bar = WidgetOf(this);
    // Read before the text changes so the report can compare old against new.
    const QString before = accessible::Value(bar);
    WidgetAs<TStatusBarWidget>(this)->Panel(Index)->setText(QString::fromStdString(Value));
    accessible::ReportValueChange(bar, before);
}

void TStatusBar::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Panels") {
        // Panel widths, in order.
        for (const std::string& width : Value.Items) {
            TDesignValue number;
            number.Text = width;
            // Each width's text goes through a TDesignValue so it is read as an integer like any
            // single design value.
            AddPanel(number.AsInteger());
        }
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}
