#pragma once

#include <vector>

#include "platform/core/Ref.h"

class DudeController;
class Laser;

// Steps every laser and kills the dude each beam meets first: at most one dude per laser a step.
class LaserSystem {
public:
    void Init(DudeController& dudes);
    void Step(float deltaTime);

private:
    DudeController* dudeController = nullptr;
    std::vector<stage::Ref<Laser>> lasers;
};
