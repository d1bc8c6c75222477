// The order in which assistive tools read the children of a window: by lines from the top, each line
// from the left.
#pragma once

#include "platform/graphics.h"

#include <vector>

// The indices of Children in reading order. Children are taken by their tops; a line is the highest
// child not yet placed and those after it whose vertical middles lie within its height, up to the first
// whose middle does not. Children as high as each other keep their order, and so do those of a line as
// far left as each other.
std::vector<int> ReadingOrder(const std::vector<TRect>& Children);
