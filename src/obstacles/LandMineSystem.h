#pragma once

#include <vector>

#include "platform/core/Ref.h"

class DudeController;
class LandMine;

// Counts down every touched land mine, sets it off when its time is up and runs its blast for
// three steps; re-arms them all at the start of each attempt.
class LandMineSystem {
public:
    static constexpr int DetonateCounterResetValue = -5;  // armed
    static constexpr int BlastSteps = 3;

    void Init(DudeController& dudes);
    void Reset();
    void Step(float deltaTime);

private:
    DudeController* dudeController = nullptr;
    std::vector<stage::Ref<LandMine>> landMines;
};
