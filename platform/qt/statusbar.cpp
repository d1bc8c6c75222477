// TStatusBar: fixed-width text panels in the system's status bar font.
#include "native.h"

#include "widgetset.h"

#include "platform/comctrls.h"

#include <QAccessibleWidget>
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
        layout->addStretch(1);
    }

    QLabel* Panel(int index) const { return FPanels.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(FPanels.size()); }

    void Add(int width)
    {
        auto* panel = new QLabel(this);
        panel->setTextFormat(Qt::PlainText);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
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
    const QString before = accessible::Value(bar);
    WidgetAs<TStatusBarWidget>(this)->Panel(Index)->setText(QString::fromStdString(Value));
    accessible::ReportValueChange(bar, before);
}

void TStatusBar::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Panels") {
        // Panel widths, in order.
        for (const int width : Value.AsIntegers(Value.Items.size()))
            AddPanel(width);
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

namespace {

// A status bar: its panels' text is its value and its read-only text; the panels are not objects of
// their own.
class TStatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TStatusBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? Whole() : QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return Whole().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Whole().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Whole() const
    {
        const auto* bar = accessible::ControlAs<TStatusBar>(object());
        QStringList texts;
        for (int i = 0; bar && i < bar->PanelCount(); ++i)
            texts << QString::fromStdString(bar->PanelText(i));
        return texts.join(QLatin1Char(' '));
    }
};

const TRegisterClass<TStatusBar> StatusBarClass("TStatusBar", {}, &accessible::Make<TStatusBarAccessible>);

} // namespace
