// A key of the toolkit's as the platform's virtual key and the modifiers held with it.
#pragma once

#include "platform/controls.h"

#include <cstdint>

class QKeyEvent;

namespace keys {

struct TKey {
    std::uint16_t Key;  // 0 for a key with no virtual key code
    TShiftState Shift;
};

TKey Of(const QKeyEvent& event);

} // namespace keys
