// TComboBox on an editable QComboBox, with the completion that selects the item it completes to.
#include "native.h"

#include "platform/stdctrls.h"
#include "platform/sysutils.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

class TComboBoxWidget : public QComboBox {
public:
    explicit TComboBoxWidget(TComboBox* combo) : FCombo(combo)
    {
        setEditable(true);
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
            FCombo->Change();
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString before = lineEdit()->text();
        const int indexBefore = currentIndex();
        QComboBox::keyPressEvent(event);
        // Up and Down chose an item themselves and reported it through activated.
        if (currentIndex() != indexBefore && lineEdit()->text() == itemText(currentIndex()))
            return;

        if (event->key() == Qt::Key_Backspace) {
            if (lineEdit()->text() != before || indexBefore != -1) {
                Deselect();
                FCombo->Change();
            }
            return;
        }
        if (lineEdit()->text() == before)
            return;
        if (IsTyping(event) && Complete())
            return;
        Deselect();
        FCombo->Change();
    }

private:
    // Leaves no item selected without touching the text the field shows.
    void Deselect()
    {
        if (currentIndex() < 0)
            return;
        const QString text = lineEdit()->text();
        const int cursor = lineEdit()->cursorPosition();
        const QSignalBlocker quiet(this);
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

    // Completes the field to the first item that begins with it (letter case ignored) and selects that
    // item; runs the handler only when the selection moved. False when no item begins with the text.
    bool Complete()
    {
        const QString typed = lineEdit()->text();
        for (int i = 0; i < count(); ++i) {
            const QString label = itemText(i);
            if (!label.startsWith(typed, Qt::CaseInsensitive))
                continue;
            const bool moved = i != currentIndex();
            {
                const QSignalBlocker quiet(this);
                setCurrentIndex(i);
            }
            // What was typed stays as typed; the rest is selected, so the next key replaces it.
            lineEdit()->setText(typed + label.mid(typed.size()));
            lineEdit()->setSelection(static_cast<int>(typed.size()), static_cast<int>(label.size() - typed.size()));
            if (moved)
                FCombo->Change();
            return true;
        }
        return false;
    }

    TComboBox* FCombo;
};

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new TNativeControl(this, new TComboBoxWidget(this)))
{
}

int TComboBox::ItemIndex() const
{
    return WidgetAs<TComboBoxWidget>(this)->currentIndex();
}

void TComboBox::SetItemIndex(int Value)
{
    // An index outside the list selects nothing and clears the text.
    WidgetAs<TComboBoxWidget>(this)->setCurrentIndex(Value >= 0 && Value < ItemCount() ? Value : -1);
}

std::string TComboBox::Text() const
{
    return WidgetAs<TComboBoxWidget>(this)->currentText().toStdString();
}

void TComboBox::SetText(const std::string& Value)
{
    TComboBoxWidget* widget = WidgetAs<TComboBoxWidget>(this);
    const QString text = QString::fromStdString(Value);
    // A text other than the selected item's own leaves no item selected.
    if (widget->currentIndex() >= 0 && widget->itemText(widget->currentIndex()) != text)
        widget->setCurrentIndex(-1);
    widget->setEditText(text);
}

int TComboBox::ItemCount() const
{
    return WidgetAs<TComboBoxWidget>(this)->count();
}

std::string TComboBox::Items(int Index) const
{
    if (Index < 0 || Index >= ItemCount())
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    return WidgetAs<TComboBoxWidget>(this)->itemText(Index).toStdString();
}

void TComboBox::AddItem(const std::string& Item)
{
    TComboBoxWidget* widget = WidgetAs<TComboBoxWidget>(this);
    // Qt selects the first item added; a list that had no selection keeps none, and keeps its text.
    const bool none = widget->currentIndex() < 0;
    const QString text = widget->currentText();
    widget->addItem(QString::fromStdString(Item));
    if (none) {
        widget->setCurrentIndex(-1);
        widget->setEditText(text);
    }
}

void TComboBox::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Items") {
        for (const std::string& item : Value.Items)
            AddItem(item);
    } else if (Name == "Text") {
        SetText(Value.Text);
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

void TComboBox::Change()
{
    funnel::Run(this, OnChange);
}
