#pragma once

#include <vector>

#include "platform/core/Ref.h"

class DudeController;
class ElectricFence;

// Steps every electric fence and kills the first dude on each fence that is on.
class ElectricFenceSystem {
public:
    void Init(DudeController& dudes);
    void Step(float deltaTime);

private:
    DudeController* dudeController = nullptr;
    std::vector<stage::Ref<ElectricFence>> electricFences;
};
