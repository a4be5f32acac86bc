#pragma once

#include "platform/core/math/Vector2.h"

// The finger as one fixed step sees it, in world space.
struct PlayerInput {
    bool fingerDown = false;
    stage::Vector2 fingerPos;
};
