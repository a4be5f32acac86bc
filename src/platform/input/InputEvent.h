#pragma once

#include <string>
#include <variant>

#include "platform/core/math/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace stage {

// One thing fed to Input between two frames, as a backend or a replay hands it over. Positions
// are screen pixels with the origin at the bottom left. Equality is exact, for replays.
struct MouseButtonEvent {
    int button = 0;  // 0 left, 1 right, 2 middle
    bool down = false;
    bool operator==(const MouseButtonEvent&) const = default;
};
struct MousePositionEvent {
    Vector2 position;
    bool operator==(const MousePositionEvent& o) const { return position.Equals(o.position); }
};
struct TouchEvent {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const TouchEvent& o) const {
        return fingerId == o.fingerId && position.Equals(o.position) && phase == o.phase;
    }
};
struct KeyEvent {
    KeyCode key = KeyCode::Escape;
    bool down = false;
    bool operator==(const KeyEvent&) const = default;
};
struct TextEvent {
    std::string text;  // UTF-8
    bool operator==(const TextEvent&) const = default;
};
struct TouchSupportEvent {
    bool supported = false;
    bool operator==(const TouchSupportEvent&) const = default;
};

using InputEvent = std::variant<MouseButtonEvent, MousePositionEvent, TouchEvent, KeyEvent,
                                TextEvent, TouchSupportEvent>;

}  // namespace stage
