// The keys that move a grid's cursor.
#include "grid_keys.h"

#include "platform/keys.h"

#include <algorithm>

// With Count 10 and Columns 4, cell 9 is row 2, column 1.
int GridCursorMove(int Cell, int Count, int Columns, std::uint16_t Key, TShiftState Shift)
{
    const int row = Cell / Columns;
    const int column = Cell % Columns;
    const bool control = (Shift & ssCtrl) != 0;
    switch (Key) {
    case VK_LEFT:
        return column > 0 ? Cell - 1 : Cell;
    case VK_RIGHT:
        return column < Columns - 1 && Cell + 1 < Count ? Cell + 1 : Cell;
    case VK_UP:
        return row > 0 ? Cell - Columns : Cell;
    case VK_DOWN:
        return Cell + Columns < Count ? Cell + Columns : Cell;
    case VK_HOME:
        return control ? 0 : row * Columns;
    case VK_END:
        // From cell 9, End gives min(8 + 4, 10) - 1 = 9, the short row's last cell.
        return control ? Count - 1 : std::min(row * Columns + Columns, Count) - 1;
    case VK_PRIOR:
        return column;
    case VK_NEXT:
        // From column 3: (10 - 1 - 3) / 4 * 4 + 3 = 7, the lowest existing cell in that column.
        return (Count - 1 - column) / Columns * Columns + column;
    default:
        return kNotAMove;
    }
}
