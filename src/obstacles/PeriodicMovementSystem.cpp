/*
 * Init lists the level's movements, and Step then moves each one: its own timer gives a time from
 * 0 to 1, which is eased between its two end points.
 */
#include "obstacles/PeriodicMovementSystem.h"

#include "framework/MorEasing.h"
#include "obstacles/PeriodicMovement.h"
#include "obstacles/PeriodicTime.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using Morva::MorEasing;

void PeriodicMovementSystem::Init() {
    periodicMovements.clear();
    for (PeriodicMovement* movement : stage::World::FindObjectsOfType<PeriodicMovement>()) {
        periodicMovements.emplace_back(movement);
    }
}

void PeriodicMovementSystem::Step(float deltaTime) {
    for (const stage::Ref<PeriodicMovement>& ref : periodicMovements) {
        PeriodicMovement* movement = ref.Get();
        // The list is rebuilt only by Init, so an entry that no longer leads to a movement is
        // passed over.
        if (movement == nullptr) {
            continue;
        }
        const float t =
            AdvancePeriodicTime(movement->periodTimer, movement->periodDuration, deltaTime);
        const stage::Vector2 at =
            MorEasing::Interpolate(movement->startPos, movement->endPos, t,
                                   MorEasing::GetEasingFunction(movement->easeFunction));
        // Set outright from the end points rather than added to, so rounding errors do not build
        // up.
        movement->transform().SetPosition(stage::Vector3(at));
    }
}
