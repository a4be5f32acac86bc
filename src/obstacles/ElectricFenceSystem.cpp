/*
 * Steps each fence found by Init, then acts on what its ray saw. The controller is kept by
 * pointer, so it must outlive this system, and Init must run before Step.
 */
#include "obstacles/ElectricFenceSystem.h"

#include "dudes/DudeController.h"
#include "obstacles/ElectricFence.h"
#include "platform/core/World.h"

void ElectricFenceSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    electricFences.clear();
    for (ElectricFence* fence : stage::FindObjectsOfType<ElectricFence>()) {
        electricFences.emplace_back(fence);
    }
}

void ElectricFenceSystem::Step(float deltaTime) {
    for (const stage::Ref<ElectricFence>& fence : electricFences) {
        if (!fence) {
            continue;
        }
        fence->Step(deltaTime);
        // Read after the fence's own step, so the flag is fresh. The zap sounds only when KillDude
        // returns true.
        if (fence->CollidingWithPlayer &&
            dudeController->KillDude(fence->dude.Get(), {0.0f, 0.0f}, true)) {
            fence->Zap();
        }
    }
}
