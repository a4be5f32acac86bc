#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

// A land mine that starts blinking when something touches it and explodes `detonateDuration`
// seconds later, killing every dude in a box along its length. Its system does the countdown and
// the blast; the land mine only notes the touch.
class LandMine final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Authored.
    float detonateDuration = 1.0f;  // seconds from the first touch to the explosion
    stage::Ref<stage::SpriteRenderer> mineSpriteRenderer;
    stage::Color mineIdleColor = stage::Color::white();
    stage::Color mineActiveColor = stage::Color::red();
    stage::Ref<stage::Object> expParticle;
    stage::Ref<stage::BoxCollider2D> boxCollider2D;  // the trigger; also gives the blast box
    stage::Ref<stage::AudioSource> audioSource;      // may be absent
    std::shared_ptr<stage::AudioClip> tickClip;      // each blink
    std::shared_ptr<stage::AudioClip> explosionClip;

    // Run-time state.
    bool colliding = false;  // something entered the trigger
    float timer = 0.0f;      // time left to the explosion
    int detonateCounter = -5;
};
