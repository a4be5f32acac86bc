#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"

class Dude;

// A flying arrow, moved by the arrow shooter system: it sweeps its path every step and stops at
// the first thing it meets. A plain arrow explodes there; an impaling one runs the dudes through
// and flies on with their bodies.
class Arrow : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    // Fired from `pos` along `dir`: it keeps the rotation of `dir` for its whole flight.
    void Setup(stage::Vector2 pos, stage::Vector2 dir);
    void Step(float deltaTime);

    // Authored.
    stage::LayerMask mask;  // what it hits
    stage::Ref<stage::Object> dustParticle;
    stage::Ref<stage::SpriteRenderer> arrowSpriteRenderer;
    float expRadius = 1.0f;  // blast radius of a plain arrow
    float speed = 30.0f;
    float gravity = 0.0f;  // downward acceleration
    bool impale = false;
    bool circleCast = false;  // sweep a circle of `radius` instead of a ray
    float radius = 0.0f;
    stage::Ref<stage::AudioSource> audioSource;  // plays the hit; may be absent
    std::shared_ptr<stage::AudioClip> hitClip;

    // Run-time state
    bool Colliding = false;
    std::vector<stage::Ref<Dude>> killedDudes;  // hit dudes; popped from the back
    float lifeTime = 0.0f;
    stage::Vector2 vel;
};
