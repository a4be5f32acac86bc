#pragma once

#include "platform/core/math/Vector2.h"

namespace Morva {

// The one finger the game is played with: the first touch on a phone, the left mouse button
// elsewhere. A press that starts over the UI belongs to the UI and is not a finger down.
class MorInput {
public:
    // Whether the pointer is over a UI element; -1 is the mouse. False without an event system.
    static bool IsOnUI(int fingerId);
    static bool IsFingerDown();
    // A cancelled touch is not an ended one.
    static bool IsFingerUp();
    // Screen pixels; (0, 0) on a phone with no touch.
    static stage::Vector2 FingerScreenPos();
};

}  // namespace Morva
