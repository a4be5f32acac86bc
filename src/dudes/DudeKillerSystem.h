#pragma once

#include <vector>

#include "platform/core/Ref.h"

class DudeController;
class DudeKiller;

// Kills the dudes that touched a killing area since the last step. Plain killers throw the bodies
// away from themselves; impaling ones keep them stuck where they touched.
class DudeKillerSystem {
public:
    static constexpr float PushStrength = 300.0f;

    // Once: finds every killer of the scene.
    void Init(DudeController& dudes);
    void Step(float deltaTime);

private:
    void ThrowOff(DudeKiller& killer);
    void Impale(DudeKiller& killer);

    DudeController* dudeController = nullptr;
    std::vector<stage::Ref<DudeKiller>> dudeKillers;
    std::vector<stage::Ref<DudeKiller>> impaleDudeKillers;
};
