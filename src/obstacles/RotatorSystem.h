#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Rotator;

// Turns or swings every rotator of the level, once per fixed step, in creation order.
class RotatorSystem {
public:
    static constexpr float SpeedScale = 30.0f;  // degrees per second for a speed of 1

    void Init();
    void Step(float deltaTime);

private:
    std::vector<stage::Ref<Rotator>> rotators;
};
