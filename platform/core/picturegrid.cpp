// TPictureGrid: pictures of its parent that the keyboard works as one control.
#include "platform/extctrls.h"

#include "native_extctrls.h"

#include <algorithm>

TPictureGrid::TPictureGrid(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeGrid(NativeInterface<TPictureGridNative>(this))
{
    // Empty until it has cells: a form that fits itself to its controls does not count it before.
    SetBounds(0, 0, 0, 0);
}

TPictureGrid::~TPictureGrid()
{
    FNativeGrid->GridGone();
    for (TImage* cell : FCells)
        HoldCell(cell, false);
}

void TPictureGrid::SetCells(const std::vector<TImage*>& Cells, int ColCount)
{
    if (ColCount < 1)
        throw Exception("A grid needs at least one column");
    for (TImage* cell : FCells)
        HoldCell(cell, false);
    FCells = Cells;
    FColCount = ColCount;
    FCursor = 0;
    // What the cells cover, a cell without width and height counting for nothing.
    TRect covered;
    bool any = false;
    for (TImage* cell : FCells) {
        HoldCell(cell, true);
        const TRect bounds = cell->BoundsRect();
        if (bounds.Width() == 0 && bounds.Height() == 0)
            continue;
        covered = !any ? bounds
                       : TRect{std::min(covered.Left, bounds.Left), std::min(covered.Top, bounds.Top),
                               std::max(covered.Right, bounds.Right), std::max(covered.Bottom, bounds.Bottom)};
        any = true;
    }
    SetBounds(covered.Left, covered.Top, covered.Width(), covered.Height());
}

int TPictureGrid::RowCount() const
{
    return (CellCount() + FColCount - 1) / FColCount;
}

void TPictureGrid::SetCursorCell(int Value)
{
    if (Value == FCursor || Value < 0 || Value >= CellCount())
        return;
    const int old = FCursor;
    FCursor = Value;
    FNativeGrid->CursorMoved(old);
}

void TPictureGrid::CellClicking(TGraphicControl* Cell)
{
    // The mouse moves the cursor only where the keyboard already is.
    if (Focused())
        SetCursorCell(CellIndex(Cell));
}

int TPictureGrid::CellIndex(const TGraphicControl* Cell) const
{
    const auto found = std::find(FCells.begin(), FCells.end(), Cell);
    return found == FCells.end() ? -1 : static_cast<int>(found - FCells.begin());
}

bool TPictureGrid::CellFocused(const TGraphicControl* Cell) const
{
    return Focused() && CellIndex(Cell) == FCursor;
}

void TPictureGrid::CellGone(TGraphicControl* Cell)
{
    FCells.erase(std::remove(FCells.begin(), FCells.end(), Cell), FCells.end());
    FCursor = std::clamp(FCursor, 0, std::max(0, CellCount() - 1));
}
