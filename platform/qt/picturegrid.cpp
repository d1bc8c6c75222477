// TPictureGrid: a widget in front of its pictures that takes the keyboard for them, lets the mouse through
// to them, draws the cursor and shows them to assistive tools as a table.
#include "accessible.h"
#include "grid_keys.h"
#include "keys.h"
#include "native.h"
#include "native_extctrls.h"
#include "widgetset.h"

#include "platform/extctrls.h"
#include "platform/keys.h"
#include "platform/sysutils.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

// Wide enough to see at a glance, in two colours so that one of them stands out on any picture.
constexpr int kCursorRing = 2;
const QColor kCursorOuter(0, 0, 0);
const QColor kCursorInner(255, 255, 255);

void PaintRing(QPainter& painter, const QRect& rect, int width, const QColor& colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + width, width, rect.height() - 2 * width), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top() + width, width, rect.height() - 2 * width), colour);
}

class TGridWidget : public QWidget {
public:
    explicit TGridWidget(TPictureGrid* grid) : FGrid(grid)
    {
        // Reached by Tab alone: a click goes through to the picture under it and leaves the focus alone.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without the focus it draws nothing, so Qt is spared sending it a paint event with every
        // repaint of the cells under it.
        SetDrawing(false);
    }

    // The grid goes before its widget, which may still see the focus leave.
    void Detach() { FGrid = nullptr; }

    // A cell's rectangle in this widget.
    QRect CellRect(int index) const
    {
        const TNativeGraphic* cell =
            FGrid && index >= 0 && index < FGrid->CellCount() ? GraphicOf(FGrid->Cells(index)) : nullptr;
        return cell ? cell->Bounds().translated(-pos()) : QRect();
    }

    // The cursor's rectangle: its cell's.
    QRect CursorRect() const { return FGrid ? CellRect(FGrid->CursorCell()) : QRect(); }

    // The focus point of the grid is its cursor, which a short window scrolls to.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        const QRect cursor = CursorRect();
        if (query == Qt::ImCursorRectangle && cursor.isValid())
            return cursor;
        return QWidget::inputMethodQuery(query);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        const QRect rect = CursorRect();
        if (rect.width() <= 4 * kCursorRing || rect.height() <= 4 * kCursorRing)
            return;
        QPainter painter(this);
        PaintRing(painter, rect, kCursorRing, kCursorOuter);
        PaintRing(painter, rect.adjusted(kCursorRing, kCursorRing, -kCursorRing, -kCursorRing), kCursorRing,
                  kCursorInner);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // After the base class's update of the whole grid, which the cursor does not need, and before the
        // cursor's own, which a widget without updates would drop.
        SetDrawing(true);
        update(CursorRect());
        // After Qt has told assistive tools that the grid has the focus, which it does once this returns.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && FGrid && FGrid->CellCount())
                accessible::ReportFocus(AccessibleObjectOf(FGrid->Cells(FGrid->CursorCell())));
        });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        // The cells under the cursor are painted again from the host; the widget itself is skipped.
        update(CursorRect());
        SetDrawing(false);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int count = FGrid ? FGrid->CellCount() : 0;
        if (count == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int cell = FGrid->CursorCell();
        const keys::TKey key = keys::Of(*event);
        if (const int target = GridCursorMove(cell, count, FGrid->ColCount(), key.Key, key.Shift);
            target != kNotAMove) {
            FGrid->SetCursorCell(target);
            event->accept();
            return;
        }
        if (key.Key != VK_SPACE && key.Key != VK_RETURN) {
            QWidget::keyPressEvent(event);
            return;
        }
        // One toggle per press, however long the key is held.
        if (!event->isAutoRepeat())
            QtNativeOf(FGrid->Cells(cell))->Click();
        event->accept();
    }

private:
    // Updates off and on as setUpdatesEnabled() turns them, without its repaint of the whole grid; forced,
    // so that being put on a parent does not turn them on.
    void SetDrawing(bool on)
    {
        setAttribute(Qt::WA_ForceUpdatesDisabled, !on);
        setAttribute(Qt::WA_UpdatesDisabled, !on);
    }

    TPictureGrid* FGrid;
};

struct TQtPictureGrid : TQtControl, TPictureGridNative {
    explicit TQtPictureGrid(TPictureGrid* grid) : TQtControl(grid, new TGridWidget(grid)) {}

    TGridWidget* Grid() const { return static_cast<TGridWidget*>(Widget.data()); }

    void CursorMoved(int old) override
    {
        TGridWidget* widget = Grid();
        if (!widget->hasFocus())
            return;
        widget->update(widget->CellRect(old));
        widget->update(widget->CursorRect());
        KeepInView(widget);
        const auto* grid = static_cast<const TPictureGrid*>(Control);
        accessible::ReportFocus(AccessibleObjectOf(grid->Cells(grid->CursorCell())));
    }

    void GridGone() override
    {
        if (TGridWidget* widget = Grid())
            widget->Detach();
    }
};

// A table of the cells, in their rows; the cell under the cursor has the focus while the grid has it.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return Grid() ? Grid()->CellCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        const TPictureGrid* grid = Grid();
        if (!grid || index < 0 || index >= grid->CellCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(AccessibleObjectOf(grid->Cells(index)));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const TPictureGrid* grid = Grid();
        for (int i = 0; child && grid && i < grid->CellCount(); ++i)
            if (AccessibleObjectOf(grid->Cells(i)) == child->object())
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The cell that takes the click there: the last made of those that overlap.
        for (int i = childCount() - 1; i >= 0; --i)
            if (QAccessibleInterface* cell = child(i); cell && cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() && Grid() ? child(Grid()->CursorCell()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const TPictureGrid* grid = Grid();
        if (!grid || row < 0 || column < 0 || column >= grid->ColCount())
            return nullptr;
        return child(row * grid->ColCount() + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Grid() ? Grid()->ColCount() : 0; }
    int rowCount() const override { return Grid() ? Grid()->RowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const TPictureGrid* Grid() const { return accessible::ControlAs<TPictureGrid>(object()); }
};

const TRegisterClass<TPictureGrid, TQtPictureGrid> PictureGridClass("TPictureGrid", {}, &accessible::Make<TGridAccessible>);

} // namespace
