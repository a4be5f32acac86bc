/*
 * Times the shots of one shooter and poses it between them. Step counts the timer down, raises
 * Shoot for the one step in which a shot is due, and passes the period to Wait, which turns the
 * remaining time into a scale and an animation phase. Creating the arrow and killing a dude that
 * touched the body are left to the caller, which reads Shoot and the touch fields.
 */
#include "obstacles/ArrowShooter.h"

#include <cmath>

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "services/SoundManager.h"

void ArrowShooter::Fields(stage::FieldVisitor& f) {
    f("shootPeriod", shootPeriod);
    f("arrowPoint", arrowPoint);
    f("spriteTransform", spriteTransform);
    f("animator", animator);
    f("animationOffset", animationOffset);
    f("arrowTemplate", arrowTemplate);
    f("audioSource", audioSource);
    f("shotClip", shotClip);
    // A period of 0 would fire every step and scale the look by an infinite stretch.
    if (!(shootPeriod > 0.0f) || !std::isfinite(shootPeriod)) {
        throw stage::LoadError("an arrow shooter needs a \"shootPeriod\" of more than 0 seconds");
    }
    if (!arrowPoint || !arrowTemplate.IsSet()) {
        throw stage::LoadError("an arrow shooter needs an \"arrowPoint\" and an \"arrowTemplate\"");
    }
}

void ArrowShooter::OnTriggerEnter2D(stage::Collider2D& other) {
    collidingWidthDude = true;
    dude = other.GetComponent<Dude>();
}

void ArrowShooter::Step(float deltaTime) {
    if (!active) {
        // An empty timer makes the first step after switching on fire at once, and gives Wait a
        // fraction of 0, the unstretched look.
        timer = 0.0f;
        Shoot = false;
        Wait(shootPeriod);
        return;
    }
    timer -= deltaTime;
    Shoot = timer <= 0.0f;
    if (Shoot) {
        // With a period of 1, a timer of 0.01 and a step of 0.02, the timer reaches -0.01 and
        // restarts at 0.99.
        timer += shootPeriod;  // the overshoot is carried into the next period
    }
    Wait(shootPeriod);
}

void ArrowShooter::Wait(float duration) {
    // Near 1 just after a shot, for a scale of about 0.8 by 1.2, and falling to 0 for a scale of 1
    // by 1.
    const float f = timer / duration;
    if (spriteTransform) {
        spriteTransform->SetLocalScale({1.0f - 0.2f * f, 1.0f + 0.2f * f, 1.0f});
    }
    if (animator) {
        float phase = f + animationOffset;
        // Wraps past the end of the animation: 0.9 with an offset of 0.3 gives 1.2, played at 0.2.
        if (phase > 1.0f) {
            phase -= 1.0f;
        }
        animator->Play("Shoot", 0, phase);
    }
}

void ArrowShooter::PlayShot() {
    if (SoundManager::SoundOn() && audioSource && shotClip) {
        audioSource->PlayOneShot(shotClip);
    }
}
