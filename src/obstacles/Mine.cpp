/*
 * Loads a mine's authored values and latches a touch in a flag that nothing here clears again.
 */
#include "obstacles/Mine.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void Mine::Fields(stage::FieldVisitor& f) {
    f("expParticle", expParticle);
    f("mineSpriteRenderer", mineSpriteRenderer);
    f("radius", radius);
    f("audioSource", audioSource);
    f("explosionClip", explosionClip);
    // The negated comparison also catches NaN, for which every ordering test is false; a radius of
    // 0 passes.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        throw stage::LoadError("a mine's radius must be a number of at least 0");
    }
}

void Mine::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    colliding = true;
}
