#pragma once

// What the rope allows at the moment: it may be moved in states below Temp, and dudes may be sent
// in CanMoveAndCanSend and Stopped. The level's rope state machine runs on these values.
enum class RopeState {
    CanMove = 0,
    CanMoveAndCanSend = 1,
    Temp = 2,
    Stopped = 3,
};
