/*
 * Collects the level's lasers once in Init and steps them in list order; Init must run before
 * Step, because kills go through the controller it stores.
 */
#include "obstacles/LaserSystem.h"

#include "dudes/DudeController.h"
#include "obstacles/Laser.h"
#include "platform/core/World.h"

void LaserSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    lasers.clear();
    for (Laser* laser : stage::FindObjectsOfType<Laser>()) {
        lasers.emplace_back(laser);
    }
}

void LaserSystem::Step(float deltaTime) {
    for (const stage::Ref<Laser>& laser : lasers) {
        if (!laser) {
            continue;
        }
        laser->Step(deltaTime);
        // The zap sounds only when KillDude returns true.
        if (laser->CollidingWithDude &&
            dudeController->KillDude(laser->dude.Get(), {0.0f, 0.0f}, true)) {
            laser->Zap();
        }
    }
}
