/*
 * Passes Init, Reset and Step on to the six hazard systems, which share one dude controller. Init
 * comes first, as it hands them that controller.
 */
#include "obstacles/HazardSystems.h"

void HazardSystems::Init(DudeController& dudeController) {
    dudeKillerSystem.Init(dudeController);
    arrowShooterSystem.Init(dudeController);
    electricFenceSystem.Init(dudeController);
    laserSystem.Init(dudeController);
    landMineSystem.Init(dudeController);
    mineSystem.Init(dudeController);
}

void HazardSystems::Reset() {
    // Only the land mine and mine systems are reset for a new attempt; the others just go on
    // stepping.
    landMineSystem.Reset();
    mineSystem.Reset();
}

void HazardSystems::Step(float deltaTime) {
    dudeKillerSystem.Step(deltaTime);
    arrowShooterSystem.Step(deltaTime);
    electricFenceSystem.Step(deltaTime);
    laserSystem.Step(deltaTime);
    landMineSystem.Step(deltaTime);
    mineSystem.Step(deltaTime);
}
