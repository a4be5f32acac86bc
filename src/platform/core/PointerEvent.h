#pragma once

#include "platform/core/math/Vector2.h"

namespace stage {

// A press, drag or release routed to a UI element, in screen pixels (origin at the bottom left).
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
};

}  // namespace stage
