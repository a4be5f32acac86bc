/*
 * Moves one arrow and records what it hits, leaving the consequences to its caller. Setup must
 * come first, since it sets the velocity that Step integrates. Step either advances the arrow or
 * stops it at the hit, raising Colliding and storing a touched dude in killedDudes. It also counts
 * lifeTime down but does not act on it.
 */
#include "obstacles/Arrow.h"

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "services/SoundManager.h"

void Arrow::Fields(stage::FieldVisitor& f) {
    f("mask", mask);
    f("dustParticle", dustParticle);
    f("arrowSpriteRenderer", arrowSpriteRenderer);
    f("expRadius", expRadius);
    f("speed", speed);
    f("gravity", gravity);
    f("impale", impale);
    f("circleCast", circleCast);
    f("radius", radius);
    f("audioSource", audioSource);
    f("hitClip", hitClip);
    // Runs after both fields are read; the negated test also rejects a NaN radius.
    if (circleCast && !(radius > 0.0f)) {
        throw stage::LoadError("an arrow that sweeps a circle needs a \"radius\" above 0");
    }
}

void Arrow::Setup(stage::Vector2 pos, stage::Vector2 dir) {
    Colliding = false;
    if (arrowSpriteRenderer) {
        arrowSpriteRenderer->SetEnabled(true);
    }
    if (dustParticle) {
        dustParticle->SetActive(false);
    }
    transform().SetPosition({pos.x, pos.y, 0.0f});
    // The angle is measured from straight up, so a dir of (0, 1) leaves the arrow unrotated.
    const float angle = stage::Vector2::SignedAngle({0.0f, 1.0f}, dir);
    transform().SetRotation(stage::Quaternion::Euler(0.0f, 0.0f, angle));
    // The length of dir scales the speed, so a unit vector is needed to fly at exactly speed.
    vel = dir * speed;
}

void Arrow::Step(float deltaTime) {
    lifeTime -= deltaTime;
    vel += stage::Vector2(0.0f, -1.0f) * gravity * deltaTime;
    const stage::Vector2 from = transform().position().xy();
    // The sweep is as long as this step's move, so nothing on the path is skipped: at speed 30 and
    // a step of 0.02 s it covers 0.6 units.
    const float distance = vel.magnitude() * deltaTime;
    const stage::RaycastHit2D hit =
        circleCast ? stage::Physics2D::CircleCast(from, radius, vel, distance, mask)
                   : stage::Physics2D::Raycast(from, vel, distance, mask);
    if (!hit) {
        const stage::Vector2 to = from + vel * deltaTime;
        transform().SetPosition({to.x, to.y, 0.0f});
        return;
    }
    Colliding = true;
    if (Dude* dude = hit.collider->GetComponent<Dude>()) {
        killedDudes.emplace_back(dude);
    }
    transform().SetPosition({hit.point.x, hit.point.y, 0.0f});
    if (dustParticle) {
        dustParticle->SetActive(true);
    }
    if (SoundManager::SoundOn() && audioSource && hitClip) {
        audioSource->PlayOneShot(hitClip);
    }
}
