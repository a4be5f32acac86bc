#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

// A level object that travels along way points: once, back and forth, or round a loop. Its
// system moves it every fixed step, before any dude moves; restarts leave it where it is.
class PathFollower final : public stage::Component {
public:
    enum class MovementType { OneTime = 0, Patrol = 1, Loop = 2 };

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;

    // Run once on creation: way points into the world (when authored local) and the object onto
    // the first of them.
    void Setup();

    // Authored.
    std::vector<stage::Vector2> wayPoints{stage::Vector2::zero()};  // local while `local` is set
    MovementType movementType = MovementType::OneTime;
    bool reverse = false;  // start by stepping towards lower indices
    float speed = 0.0f;    // units per second
    bool local = true;     // way points are in the object's own space until Setup

    // Run-time state.
    int currentIdx = 0;      // the way point last reached
    int dir = 1;             // +1 or -1 through the indices
    bool completed = false;  // stopped for good
};
