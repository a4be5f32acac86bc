#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Arrow;
class ArrowShooter;
class DudeController;

// Fires the shooters' arrows and flies them. A plain arrow explodes where it hits; an impaling
// one kills the dudes it runs through and carries their bodies on, and vanishes at once when a
// dude survives it. An arrow that hits nothing goes when its life is over.
class ArrowShooterSystem {
public:
    static constexpr float ArrowLifeTime = 5.0f;
    static constexpr float StuckTime = 3.0f;  // an arrow that hit stays this long

    void Init(DudeController& dudes);
    void Step(float deltaTime);

    const std::vector<stage::Ref<Arrow>>& FlyingArrows() const { return arrows; }

private:
    void StepShooter(ArrowShooter& shooter, float deltaTime);
    // Whether the arrow stays in flight.
    bool StepArrow(Arrow& arrow, float deltaTime);
    // Kills the dudes the arrow ran through; false when one survived.
    bool Impale(Arrow& arrow);

    DudeController* dudeController = nullptr;
    std::vector<stage::Ref<ArrowShooter>> arrowShooters;
    std::vector<stage::Ref<Arrow>> arrows;  // in flight, oldest first
};
