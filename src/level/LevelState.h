#pragma once

#include "level/RopeStateMachine.h"

// One attempt at a level. A restart from a checkpoint keeps the same state object.
class LevelState {
public:
    LevelState();

    bool runSimulation = false;     // frames and fixed steps run only while set
    bool missionCompleted = false;  // set once by completion
    bool missionFailed = false;     // set once by failure
    RopeStateMachine ropeStateMachine;
};
