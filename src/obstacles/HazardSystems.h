#pragma once

#include "dudes/DudeKillerSystem.h"
#include "obstacles/ArrowShooterSystem.h"
#include "obstacles/ElectricFenceSystem.h"
#include "obstacles/LandMineSystem.h"
#include "obstacles/LaserSystem.h"
#include "obstacles/MineSystem.h"

class DudeController;

// The hazards that hurt dudes, kept and stepped in the level's order: killers, arrow shooters,
// electric fences, lasers, land mines, mines. The level and the hazard testbeds both run them
// through here, so the testbeds show the hazards as a level plays them.
class HazardSystems {
public:
    void Init(DudeController& dudeController);
    // A fresh attempt: every mine armed again.
    void Reset();
    void Step(float deltaTime);

private:
    DudeKillerSystem dudeKillerSystem;
    ArrowShooterSystem arrowShooterSystem;
    ElectricFenceSystem electricFenceSystem;
    LaserSystem laserSystem;
    LandMineSystem landMineSystem;
    MineSystem mineSystem;
};
