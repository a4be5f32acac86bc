/*
 * Turns a dude's body into an object of its own at death. KillAndDetach unparents it, adds physics
 * at run time and dresses it for the fall. StickTo may follow, taking the physics away again and
 * hanging the body on a holder.
 */
#include "dudes/DudeDetachablePart.h"

#include <cmath>

#include "framework/MorSpriteAnimation.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/DudeType.h"
#include "services/SoundManager.h"

void DudeDetachablePart::Fields(stage::FieldVisitor& f) {
    f("audioSource", audioSource);
    f("dudeSpriteRenderer", dudeSpriteRenderer);
    f("bloodParticles", bloodParticles);
}

void DudeDetachablePart::KillAndDetach(const DudeType& type, stage::Vector2 force) {
    if (SoundManager::SoundOn() && audioSource) {
        audioSource->SetClip(type.GetDeathSound());
        audioSource->SetPitch(stage::Random::Range(0.8f, 1.2f));
        audioSource->Play();
    }
    // True keeps the body where it is in the world while it moves to the root.
    transform().SetParent(nullptr, true);

    auto& body = object().AddComponent<stage::Rigidbody2D>();
    body.SetDrag(0.0f);
    body.SetAngularDrag(0.0f);
    // A kick in any direction, 20 to 29 strong, with a torque of -5 to 4. It is small beside a
    // blast, but it is the only push when `force` is zero, as for an impaled dude.
    const float kickAngle = stage::Random::Range(0.0f, 6.2831855f);
    const stage::Vector2 kick(std::cos(kickAngle), std::sin(kickAngle));
    body.AddTorque(static_cast<float>(stage::Random::Range(-5, 5)));
    body.AddForce(kick * static_cast<float>(stage::Random::Range(20, 30)));
    body.AddForce(force);

    // Stays as the look of the body when the type has no falling sprites; otherwise the end of
    // this method replaces it.
    if (dudeSpriteRenderer) {
        dudeSpriteRenderer->sprite = type.dudeWaitingModeSprite;
    }
    // The body's sprite stands on the part's origin, so the capsule sits on it too.
    auto& collider = object().AddComponent<stage::CapsuleCollider2D>();
    collider.SetSize(BodySize);
    collider.SetOffset({0.0f, BodySize.y * 0.5f});

    for (const stage::Ref<stage::ParticleSystem>& blood : bloodParticles) {
        if (!blood) {
            continue;
        }
        blood->object().SetActive(true);
        blood->startColor = type.dudeBloodColor;
        // Halved below, the offsets stay within 0.165 sideways and 0.42 up or down in local space.
        const float r1 = stage::Random::Range(-BodySize.x, BodySize.x);
        const float r2 = stage::Random::Range(-BodySize.y, BodySize.y);
        blood->transform().SetLocalPosition({r1 * 0.5f, r2 * 0.5f, 0.0f});
        const auto degrees = static_cast<float>(stage::Random::Range(0, 360));
        blood->transform().SetLocalRotation(stage::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    // The time runs on for a body that gets stuck: StickTo does not stop it.
    stage::Destroy(object(), Lifetime);

    if (!type.dudeFallingSprites.empty() && dudeSpriteRenderer) {
        dudeSpriteRenderer->sprite = type.dudeFallingSprites.front();
        auto& fall = dudeSpriteRenderer->object().AddComponent<Morva::MorSpriteAnimation>();
        fall.sprites = type.dudeFallingSprites;
        fall.frameDuration = type.animationFrameDuration;
    }
}

void DudeDetachablePart::StickTo(stage::Transform& holder) {
    if (auto* body = GetComponent<stage::Rigidbody2D>()) {
        // Off at once, so the coming physics step does not move it; gone at the end of the frame.
        body->SetEnabled(false);
        stage::Destroy(*body);
    }
    transform().SetParent(&holder, true);
}
