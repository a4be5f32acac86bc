#pragma once

#include <vector>

#include "platform/core/Ref.h"

class PeriodicMovement;

// Swings every periodic movement of the level, once per fixed step, in creation order.
class PeriodicMovementSystem {
public:
    void Init();
    void Step(float deltaTime);

private:
    std::vector<stage::Ref<PeriodicMovement>> periodicMovements;
};
