// The order in which assistive tools read a window's children.
#include "reading_order.h"

#include <array>
#include <vector>
#include <gtest/gtest.h>

TEST(ReadingOrder, LinesFromTheTopEachFromTheLeft)
{
    const struct {
        const char* what;
        std::vector<std::array<int, 4>> children;  // left, top, width, height
        std::vector<int> order;
    } cases[] = {
        {"no children", {}, {}},
        {"one line read from the left", {{100, 10, 50, 20}, {10, 12, 50, 20}, {60, 8, 30, 20}}, {1, 2, 0}},
        {"two lines", {{100, 50, 50, 20}, {10, 52, 50, 20}, {100, 10, 50, 20}, {10, 12, 50, 20}}, {3, 2, 1, 0}},
        // The line of rows 10 to 29: a middle on its last row is in it, one a row lower is not.
        {"a middle on the line's last row", {{50, 10, 10, 20}, {0, 20, 10, 20}}, {1, 0}},
        {"a middle a row below the line", {{50, 10, 10, 20}, {0, 21, 10, 20}}, {0, 1}},
        // The line is the height of its highest child alone, however tall the others, and the first child
        // below it ends it: the last here lies within the first's height, but after the tall one.
        {"a tall child starts a line of its own", {{50, 0, 10, 10}, {30, 5, 10, 100}, {0, 6, 10, 2}},
         {0, 2, 1}},
        {"a tall first child holds low ones", {{50, 0, 10, 100}, {0, 90, 10, 10}}, {1, 0}},
        {"children as high keep their order", {{30, 10, 10, 10}, {0, 10, 10, 10}, {30, 10, 5, 5}}, {1, 0, 2}},
        {"children as far left keep their order", {{0, 10, 10, 20}, {0, 5, 10, 20}, {0, 12, 10, 20}}, {1, 0, 2}},
        {"empty children are lines of their own", {{50, 10, 10, 0}, {0, 10, 10, 0}}, {0, 1}},
        // Rows -4 and -3, then a child on rows -3 and -2 whose middle rounds towards zero, below them.
        {"a middle above the window rounds towards zero", {{50, -4, 10, 2}, {0, -3, 10, 2}}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<TRect> children;
        for (const auto& [left, top, width, height] : c.children)
            children.push_back(Bounds(left, top, width, height));
        EXPECT_EQ(ReadingOrder(children), c.order) << c.what;
    }
}
