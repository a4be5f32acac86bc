/*
 * Init lists the level's rotators and Step turns each of them. A steady rotator builds on its
 * current rotation, while a periodic one gets its whole angle anew from its own timer.
 */
#include "obstacles/RotatorSystem.h"

#include "framework/MorEasing.h"
#include "obstacles/PeriodicTime.h"
#include "obstacles/Rotator.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/math/Quaternion.h"

using Morva::MorEasing;
using stage::Quaternion;

void RotatorSystem::Init() {
    rotators.clear();
    for (Rotator* rotator : stage::World::FindObjectsOfType<Rotator>()) {
        rotators.emplace_back(rotator);
    }
}

void RotatorSystem::Step(float deltaTime) {
    for (const stage::Ref<Rotator>& ref : rotators) {
        Rotator* rotator = ref.Get();
        if (rotator == nullptr) {
            continue;
        }
        stage::Transform& own = rotator->transform();
        if (!rotator->periodic) {
            // Counter-clockwise for a positive speed.
            const float degrees = rotator->speed * deltaTime * SpeedScale;
            // Multiplied onto the current rotation, so the turn adds up: a speed of 2 over a step
            // of 0.02 s adds 2 * 0.02 * 30 = 1.2 degrees.
            own.SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees) * own.rotation());
            continue;
        }
        const float t =
            AdvancePeriodicTime(rotator->periodTimer, rotator->periodDuration, deltaTime);
        const float s =
            MorEasing::Interpolate(-rotator->periodMaxRadius, rotator->periodMaxRadius, t,
                                   MorEasing::GetEasingFunction(rotator->easeFunction));
        // With an offset of 10, a radius of 30 and linear easing, time 0 gives s = -30: the swing
        // starts at -20 degrees, or at 40 when reversed.
        const float degrees =
            rotator->reverse ? rotator->periodAngleOffset - s : rotator->periodAngleOffset + s;
        own.SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    }
}
