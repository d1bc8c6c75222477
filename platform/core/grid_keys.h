// The keys that move a grid's cursor: cells in rows from the top, each row from the left, Columns to a
// row, the last row perhaps short.
#pragma once

#include "platform/controls.h"

#include <cstdint>

// What GridCursorMove gives for a key that does not move the cursor.
inline constexpr int kNotAMove = -1;

// The cell the cursor goes to from Cell (0 <= Cell < Count, Columns >= 1): the arrows one cell, Home and
// End to the ends of the row (with Ctrl to the first and last cell), Page Up and Page Down to the ends of
// the column. A move past an edge stays where it is. kNotAMove for any other key.
int GridCursorMove(int Cell, int Count, int Columns, std::uint16_t Key, TShiftState Shift);
