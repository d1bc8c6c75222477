// The order in which assistive tools read the children of a window.
#include "reading_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// The middle row, rounded towards zero as the toolkit rounds it.
int Middle(const TRect& b)
{
    const std::int64_t bottom = std::int64_t{b.Bottom} - 1;
    return static_cast<int>((b.Top + bottom) / 2);
}

} // namespace

std::vector<int> ReadingOrder(const std::vector<TRect>& Children)
{
    const auto child = [&Children](int index) -> const TRect& {
        return Children[static_cast<std::size_t>(index)];
    };
    std::vector<int> order(Children.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return child(a).Top < child(b).Top; });
    for (auto line = order.begin(); line != order.end();) {
        const TRect& band = child(*line);
        const std::int64_t bottom = std::int64_t{band.Bottom} - 1;
        const auto end = std::find_if(line + 1, order.end(), [&](int i) {
            const int middle = Middle(child(i));
            return middle < band.Top || middle > bottom;
        });
        std::stable_sort(line, end, [&](int a, int b) { return child(a).Left < child(b).Left; });
        line = end;
    }
    return order;
}
