#pragma once

#include <cstdint>

#include "framework/MorStateMachine.h"
#include "rope/RopeState.h"

// What moves the rope state machine on: whether dudes ride the rope, and whether the hook lies
// in the next checkpoint with every key active.
enum class RopeAction : std::int32_t {
    EmptyDudePathFollower = 0,
    NonEmptyDudePathFollower = 1,
    InsideCheckPoint = 2,
    OutSideCheckPoint = 3,
};

// Decides when the player may move the rope and when dudes may be sent.
class RopeStateMachine : public Morva::MorStateMachine<RopeState, RopeAction> {
public:
    using RopeState = ::RopeState;
    using RopeAction = ::RopeAction;
};
