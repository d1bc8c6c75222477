// TComboBox on an editable QComboBox: typing completes to an item and selects it, and any other edit that
// leaves a whole label in the field selects that item.
#include "combo_rules.h"
#include "keys.h"
#include "native.h"
#include "native_stdctrls.h"
#include "widgetset.h"

#include "platform/keys.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOption>
#include <string>
#include <vector>

namespace {

// The style's arrow (19 pixels) and the field's inset leave a narrow box too little room for its labels;
// this narrower arrow and field inset leave the field most of the box. They hold whatever style is in
// force: the base style draws, but in these rectangles, and the field's text goes without the margins a
// wide style gives it.
class NarrowComboStyle : public QProxyStyle {
public:
    static NarrowComboStyle* Instance()
    {
        static auto* style = new NarrowComboStyle;
        return style;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return rect;
        // Worked out left to right, then mirrored back where the box runs right to left.
        const QRect box = option->rect;
        QRect logical = visualRect(option->direction, box, rect);
        const int arrowLeft = box.right() + 1 - kArrowWidth;
        if (sub == SC_ComboBoxArrow) {
            logical.setLeft(arrowLeft);
        } else {
            // Inside the frame's one-pixel line, up to the arrow's separator.
            logical.setLeft(box.left() + 1);
            logical.setRight(arrowLeft - 1);
        }
        return visualRect(option->direction, box, logical);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !combo || !(combo->subControls & SC_ComboBoxArrow)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Some styles place the arrow by their own measure, under the field: the frame from the base
        // style, the arrow here in its own rectangle.
        QStyleOptionComboBox frame(*combo);
        frame.subControls &= ~SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(control, &frame, painter, widget);
        QStyleOption arrow(*combo);
        arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget).adjusted(1, 0, 0, 0);
        arrow.state &= ~State_Sunken;
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        // Some styles give the field text margins of their own.
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            field->setTextMargins(0, 0, 0, 0);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        // The field's text from the field's edge, as a frameless line edit has it.
        if (element == SE_LineEditContents)
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
                return frame->rect.adjusted(frame->lineWidth, frame->lineWidth, -frame->lineWidth, -frame->lineWidth);
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    static constexpr int kArrowWidth = 11;  // the separator and the frame's line around 9 pixels for the 8-pixel arrow
};

class TComboBoxWidget : public QComboBox {
public:
    explicit TComboBoxWidget(TComboBox* combo) : FCombo(combo)
    {
        setStyle(NarrowComboStyle::Instance());
        setEditable(true);
        lineEdit()->setStyle(NarrowComboStyle::Instance());
        // Stock Qt would append typed text on Enter, complete without selecting, and select the item
        // equal to the text whenever the field loses the focus; the completion below replaces all three.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        // List picks, Up and Down, and the wheel; a pick of the item already selected counts too.
        connect(this, &QComboBox::activated, this, [this] {
            // The chosen label shows from its start, selected, however narrow the box.
            const auto length = static_cast<int>(lineEdit()->text().size());
            lineEdit()->setSelection(length, -length);
            TWidgetsetAccess<TComboBox>::Change(FCombo);
        });
        // Every change the user makes to the text, whatever made it: keys, paste, drop, undo, the menu.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (FApplyingKey) {
                // Completion waits until the field has finished with the key, as Qt's own does.
                FKeyEdited = true;
                return;
            }
            Edited();
        });
    }

    // Shows the text from its start, as after a pick, however narrow the box.
    void ShowFromStart() { lineEdit()->setCursorPosition(0); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int indexBefore = currentIndex();
        FApplyingKey = true;
        FKeyEdited = false;
        QComboBox::keyPressEvent(event);
        FApplyingKey = false;
        const TComboKey key = IsTyping(event)                     ? TComboKey::Typed
                              : keys::Of(*event).Key == VK_BACK ? TComboKey::Backspace
                                                                : TComboKey::Other;
        Apply(ComboKeyOutcome(key, FKeyEdited, indexBefore, currentIndex(), FoldedLabels(),
                              Folded(lineEdit()->text())));
    }

private:
    // An edit that came with no key: a field left holding a whole label (letter case ignored) chooses that
    // item, so that the selection is what the field shows; any other text leaves no item selected.
    void Edited() { Apply(ComboEditOutcome(FoldedLabels(), Folded(lineEdit()->text()))); }

    // Case folded as Qt's comparisons that ignore it fold each character.
    static std::string Folded(const QString& text) { return text.toCaseFolded().toStdString(); }

    std::vector<std::string> FoldedLabels() const
    {
        std::vector<std::string> labels;
        labels.reserve(static_cast<std::size_t>(count()));
        for (int i = 0; i < count(); ++i)
            labels.push_back(Folded(itemText(i)));
        return labels;
    }

    void Apply(const TComboOutcome& outcome)
    {
        switch (outcome.Action) {
        case TComboAction::None:
            break;
        case TComboAction::Complete:
            Complete(outcome.Item);
            break;
        case TComboAction::SelectWhole:
            SelectWholeLabel(outcome.Item);
            break;
        case TComboAction::Deselect:
            Deselect();
            break;
        }
        if (outcome.Change)
            TWidgetsetAccess<TComboBox>::Change(FCombo);
    }

    void SelectWholeLabel(int item)
    {
        const QString text = lineEdit()->text();
        const QString label = itemText(item);
        const int cursor = lineEdit()->cursorPosition();
        // Quiet, as in Deselect: this may run while the field reports the user's edit.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietField(lineEdit());
        setCurrentIndex(item);
        // The field reads the label itself, as after a completion.
        if (text != label) {
            lineEdit()->setText(label);
            lineEdit()->setCursorPosition(cursor);
        }
    }

    // Leaves no item selected without touching the text the field shows.
    void Deselect()
    {
        if (currentIndex() < 0)
            return;
        const QString text = lineEdit()->text();
        const int cursor = lineEdit()->cursorPosition();
        // The field hears nothing either: this may run while it reports the user's edit.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietField(lineEdit());
        setCurrentIndex(-1);
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(cursor);
    }

    static bool IsTyping(const QKeyEvent* event)
    {
        const QString text = event->text();
        return !text.isEmpty() && text.front().isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    }

    // Completes the field to the label of item and selects it.
    void Complete(int item)
    {
        const QString typed = lineEdit()->text();
        const QString label = itemText(item);
        {
            const QSignalBlocker quiet(this);
            setCurrentIndex(item);
        }
        // The field reads the label itself; the completed rest is selected after the caret, so the
        // next key replaces it.
        lineEdit()->setText(label);
        lineEdit()->setSelection(static_cast<int>(label.size()), -static_cast<int>(label.size() - typed.size()));
    }

    TComboBox* FCombo;
    bool FApplyingKey = false;  // the box is passing a key to its field
    bool FKeyEdited = false;    // and the field reported an edit for it
};

struct TQtComboBox : TQtControl, TComboBoxNative {
    explicit TQtComboBox(TComboBox* combo) : TQtControl(combo, new TComboBoxWidget(combo)) {}

    TComboBoxWidget* Combo() const { return static_cast<TComboBoxWidget*>(Widget.data()); }

    std::string GetText() const override { return Combo()->currentText().toStdString(); }
    int GetItemIndex() const override { return Combo()->currentIndex(); }
    void SetItemIndex(int value) override { Combo()->setCurrentIndex(value); }
    // Qt selects the first item added; the control undoes that where it had no selection.
    void AddItem(const std::string& item) override { Combo()->addItem(QString::fromStdString(item)); }

    void SetEditText(const std::string& value, bool fromStart) override
    {
        Combo()->setEditText(QString::fromStdString(value));
        if (fromStart)
            Combo()->ShowFromStart();
    }
};

// An editable combo box: Qt's own names it by its text on this system; here the name is the design's and
// the text is the value.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? Combo()->currentText() : QAccessibleWidget::text(type);
    }

    // The list of items, then the text field.
    int childCount() const override { return Combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == Combo()->view())
            return 0;
        if (Combo()->lineEdit() && child->object() == Combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.editable = Combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* MakeComboBoxAccessible(QObject* object)
{
    // Only the box itself: its list and its text field keep Qt's own.
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo ? new TComboBoxAccessible(combo) : nullptr;
}

const TRegisterClass<TComboBox, TQtComboBox> ComboBoxClass("TComboBox", {DesignEvent<&TComboBox::OnChange>("OnChange")},
                                              &MakeComboBoxAccessible);

} // namespace
