#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

// A mine that explodes as soon as anything touches its trigger and kills every dude in a circle
// round it. Its system does the blast; the mine only notes the touch.
class Mine final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Authored.
    stage::Ref<stage::Object> expParticle;  // the explosion, shown when it goes off
    stage::Ref<stage::SpriteRenderer> mineSpriteRenderer;
    float radius = 3.0f;                         // blast radius
    stage::Ref<stage::AudioSource> audioSource;  // may be absent
    std::shared_ptr<stage::AudioClip> explosionClip;

    // Run-time state.
    bool colliding = false;    // something entered the trigger
    int detonateCounter = -5;  // -5 armed; blast steps left from 3; 0 spent
};
