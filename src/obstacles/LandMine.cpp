/*
 * Checks a land mine's authored values and notes when something enters its trigger.
 */
#include "obstacles/LandMine.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void LandMine::Fields(stage::FieldVisitor& f) {
    f("detonateDuration", detonateDuration);
    f("mineSpriteRenderer", mineSpriteRenderer);
    f("mineIdleColor", mineIdleColor);
    f("mineActiveColor", mineActiveColor);
    f("expParticle", expParticle);
    f("boxCollider2D", boxCollider2D);
    f("audioSource", audioSource);
    f("tickClip", tickClip);
    f("explosionClip", explosionClip);
    if (!boxCollider2D) {
        throw stage::LoadError("a land mine needs its \"boxCollider2D\"");
    }
    // Written so that NaN fails too. A duration of 0 is allowed and explodes in the first step
    // after the touch.
    if (!(detonateDuration >= 0.0f) || !std::isfinite(detonateDuration)) {
        throw stage::LoadError("a land mine's detonateDuration must be a number of at least 0");
    }
}

void LandMine::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    // Entering again changes nothing; the flag stays set until the system's Reset clears it.
    colliding = true;
}
