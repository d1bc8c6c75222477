// The keys that move a grid's cursor, at the corners, the edges and the middle of a full grid and of
// grids whose last row is short.
#include "grid_keys.h"

#include "platform/keys.h"

#include <cstdint>
#include <iterator>
#include <gtest/gtest.h>

namespace {

struct TKeyPress {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
};

// The order of the expectations in each row below.
const TKeyPress kMoves[] = {
    {"Left", VK_LEFT, 0},   {"Right", VK_RIGHT, 0},         {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},   {"Home", VK_HOME, 0},           {"End", VK_END, 0},
    {"Ctrl+Home", VK_HOME, ssCtrl}, {"Ctrl+End", VK_END, ssCtrl}, {"PgUp", VK_PRIOR, 0},
    {"PgDn", VK_NEXT, 0},
};

struct TCase {
    int Count;
    int Columns;
    int Cell;
    int Targets[std::size(kMoves)];
};

void ExpectMoves(const TCase& c)
{
    for (std::size_t k = 0; k < std::size(kMoves); ++k)
        EXPECT_EQ(GridCursorMove(c.Cell, c.Count, c.Columns, kMoves[k].Key, kMoves[k].Shift), c.Targets[k])
            << c.Count << " cells in " << c.Columns << " columns, from " << c.Cell << ", " << kMoves[k].Name;
}

} // namespace

TEST(GridKeys, MovesStopAtTheEdgesOfFullAndShortRows)
{
    // 88 cells, 8 to a row: rows 0 to 10.
    const TCase cases[] = {
        //              L   R   U   D   Home End C+H C+E PgUp PgDn
        {88, 8, 0,  {0,  1,  0,  8,  0,  7,  0,  87, 0,  80}},
        {88, 8, 7,  {6,  7,  7,  15, 0,  7,  0,  87, 7,  87}},
        {88, 8, 80, {80, 81, 72, 80, 80, 87, 0,  87, 0,  80}},
        {88, 8, 87, {86, 87, 79, 87, 80, 87, 0,  87, 7,  87}},
        {88, 8, 3,  {2,  4,  3,  11, 0,  7,  0,  87, 3,  83}},
        {88, 8, 24, {24, 25, 16, 32, 24, 31, 0,  87, 0,  80}},
        {88, 8, 31, {30, 31, 23, 39, 24, 31, 0,  87, 7,  87}},
        {88, 8, 84, {83, 85, 76, 84, 80, 87, 0,  87, 4,  84}},
        {88, 8, 45, {44, 46, 37, 53, 40, 47, 0,  87, 5,  85}},
        // 10 cells, 4 to a row: 0-3, 4-7, then 8 and 9 alone; the columns that end above stop there.
        {10, 4, 0, {0, 1, 0, 4, 0,  3,  0,  9,  0,  8}},
        {10, 4, 2, {1, 3, 2, 6, 0,  3,  0,  9,  2,  6}},
        {10, 4, 3, {2, 3, 3, 7, 0,  3,  0,  9,  3,  7}},
        {10, 4, 5, {4, 6, 1, 9, 4,  7,  0,  9,  1,  9}},
        {10, 4, 6, {5, 7, 2, 6, 4,  7,  0,  9,  2,  6}},
        {10, 4, 7, {6, 7, 3, 7, 4,  7,  0,  9,  3,  7}},
        {10, 4, 8, {8, 9, 4, 8, 8,  9,  0,  9,  0,  8}},
        {10, 4, 9, {8, 9, 5, 9, 8,  9,  0,  9,  1,  9}},
        // One short row, and one cell alone.
        {3, 8, 2, {1, 2, 2, 2, 0,  2,  0,  2,  2,  2}},
        {1, 1, 0, {0, 0, 0, 0, 0,  0,  0,  0,  0,  0}},
    };
    for (const TCase& c : cases)
        ExpectMoves(c);
}

TEST(GridKeys, OnlyCtrlChangesAMoveAndOtherKeysAreNoMoves)
{
    EXPECT_EQ(GridCursorMove(45, 88, 8, VK_HOME, ssShift), 40);
    EXPECT_EQ(GridCursorMove(45, 88, 8, VK_END, ssAlt), 47);
    EXPECT_EQ(GridCursorMove(45, 88, 8, VK_RIGHT, ssCtrl), 46);
    EXPECT_EQ(GridCursorMove(45, 88, 8, VK_NEXT, ssCtrl | ssShift), 85);
    for (const std::uint16_t key : {std::uint16_t{0}, VK_SPACE, VK_RETURN, VK_BACK, std::uint16_t{'A'},
                                    std::uint16_t{'7'}, std::uint16_t{0x09}})
        EXPECT_EQ(GridCursorMove(45, 88, 8, key, 0), kNotAMove) << key;
}
