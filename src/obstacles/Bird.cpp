/*
 * Sends a resting bird off along a random slope at its first touch. Awake keeps the animator
 * still; the trigger then sets flying, disables the collider, picks a direction and starts Fly,
 * which moves the transform along an eased straight line.
 */
#include "obstacles/Bird.h"

#include <utility>

#include "framework/MorEasing.h"
#include "framework/MorInterpolationV2.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

void Bird::Fields(stage::FieldVisitor& f) {
    f("collider2D", collider2D);
    f("animator", animator);
}

void Bird::Awake() {
    if (animator) {
        animator->SetEnabled(false);
    }
}

void Bird::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    if (flying) {
        return;
    }
    flying = true;
    if (collider2D) {
        collider2D->SetEnabled(false);
    }
    const stage::Vector3 right = transform().right();
    // Points against the bird's right side with a random lift: a right of (1, 0) gives x = -1 and
    // y between 0.5 and 2.
    const stage::Vector2 direction(-right.x, stage::Random::Range(0.5f, 2.0f) - right.y);
    if (animator) {
        animator->SetEnabled(true);
    }
    StartSequence(Fly(direction));
}

stage::Sequence Bird::Fly(stage::Vector2 direction) {
    const stage::Vector2 from = transform().position().xy();
    // The direction is not normalised, so a steeper one flies farther in the same time: (-1, 2)
    // covers about 447 units, not 200.
    const Morva::MorInterpolationV2 flight(
        from, from + direction * FlightLength,
        Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::SmoothStart2));
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence fly =
        Morva::MorSequences::PlayAnimationLoop(FlightDuration, [=, this](float n) {
            const stage::Vector2 at = flight.Interpolate(n);
            transform().SetPosition({at.x, at.y, 0.0f});
            return true;
        });
    co_await std::move(fly);
}
