// TStatusBar: fixed-width text panels in the system's status bar font.
#include "native.h"
#include "native_comctrls.h"
#include "widgetset.h"

#include "platform/comctrls.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {

QAccessibleInterface* MakeNote(QObject* note);

class TStatusBarWidget : public QWidget {
public:
    TStatusBarWidget() : FNote(new QObject(this))
    {
        // Asked for by nothing else, so its interface is the one made here.
        QAccessible::registerAccessibleInterface(MakeNote(FNote));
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

    // What assistive tools hear of a new text: a notification that shows anew with each one.
    QObject* Note() const { return FNote; }

    // The panels' text, all of them in order.
    QString Text() const
    {
        QStringList texts;
        for (const QLabel* panel : FPanels)
            texts << panel->text();
        return texts.join(QLatin1Char(' '));
    }

private:
    std::vector<QLabel*> FPanels;
    QObject* FNote;
};

struct TQtStatusBar : TQtControl, TStatusBarNative {
    explicit TQtStatusBar(TStatusBar* bar) : TQtControl(bar, new TStatusBarWidget) {}

    TStatusBarWidget* Bar() const { return static_cast<TStatusBarWidget*>(Widget.data()); }

    void AddPanel(int width) override { Bar()->Add(width); }

    void SetPanelText(int index, const std::string& value) override
    {
        QWidget* bar = Bar();
        const QString before = accessible::Value(bar);
        Bar()->Panel(index)->setText(QString::fromStdString(value));
        const QString after = accessible::Value(bar);
        if (!QAccessible::isActive())
            return;
        if (after != before) {
            // Its text is its name too: screen readers speak a status bar by its name.
            QAccessibleEvent named(bar, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
            accessible::ReportValueChange(bar, before);
        }
        // A screen reader speaks a change of a status bar only while it has the focus, which it never has; a
        // notification it speaks when it shows. It shows anew for every text set, the same one again too (the
        // same text again is news again): hidden first, since a reader takes a showing of what it holds as
        // shown for no change.
        QObject* note = Bar()->Note();
        QAccessibleEvent hidden(note, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        if (!after.isEmpty()) {
            QAccessibleEvent shown(note, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
};


// The bar's latest text as a notification, its one child; hidden while the bar says nothing.
class TStatusNoteAccessible : public QAccessibleObject {
public:
    explicit TStatusNoteAccessible(QObject* note) : QAccessibleObject(note) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Bar()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return Bar() ? Bar()->window()->windowHandle() : nullptr; }
    QRect rect() const override
    {
        return Bar() ? QRect(Bar()->mapToGlobal(QPoint(0, 0)), Bar()->size()) : QRect();
    }

    QString text(QAccessible::Text type) const override
    {
        // Nothing once the bar's control has let it go: a widget going away has nothing more to say.
        return type == QAccessible::Name && accessible::ControlOf(Bar()) ? Bar()->Text() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !Bar() || !Bar()->isVisible() || text(QAccessible::Name).isEmpty();
        return state;
    }

private:
    TStatusBarWidget* Bar() const { return static_cast<TStatusBarWidget*>(object() ? object()->parent() : nullptr); }
};

QAccessibleInterface* MakeNote(QObject* note)
{
    return new TStatusNoteAccessible(note);
}

// A status bar: its panels' text is its name, its value and its read-only text, so that what it says is
// what is heard of it; a design's AccessibleDescription says what it is. The panels are not objects of
// their own; its one child tells each new text.
class TStatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TStatusBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? Note() : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == Note() ? 0 : -1;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value || type == QAccessible::Name ? Whole() : QAccessibleWidget::text(type);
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
    // Null once the bar's control has let it go, as for the note.
    const TStatusBarWidget* Bar() const
    {
        return accessible::ControlOf(widget()) ? static_cast<const TStatusBarWidget*>(widget()) : nullptr;
    }
    QString Whole() const { return Bar() ? Bar()->Text() : QString(); }
    QAccessibleInterface* Note() const { return Bar() ? QAccessible::queryAccessibleInterface(Bar()->Note()) : nullptr; }
};

const TRegisterClass<TStatusBar, TQtStatusBar> StatusBarClass("TStatusBar", {}, &accessible::Make<TStatusBarAccessible>);

} // namespace
