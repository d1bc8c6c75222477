// The program's one click rule, told of every press that comes into the program and of every loss of
// the mouse.
#pragma once

#include "click_rule.h"

namespace click {

// The rule; the first call starts watching the application, which must exist by then.
TClickRule& Rule();

} // namespace click
