#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class DudeType;

// The dude's body, on a child of the dude: at death it comes off and tumbles away with its blood.
// It sits on a layer that the dude mask does not hit, so later blasts never find dead bodies.
class DudeDetachablePart : public stage::Component {
public:
    static constexpr float Lifetime = 5.0f;  // seconds a body tumbles before it goes
    static constexpr stage::Vector2 BodySize{0.33f, 0.84f};

    void Fields(stage::FieldVisitor& f) override;

    // Turns the part into a free body in the look of `type`: the death sound, a random spin and
    // kick on top of `force`, blood, the fall animation, gone after Lifetime.
    void KillAndDetach(const DudeType& type, stage::Vector2 force);
    // A dead body caught by a spike or an arrow: it loses its own physics and moves with `holder`.
    void StickTo(stage::Transform& holder);

    stage::Ref<stage::AudioSource> audioSource;                     // plays the death sound
    stage::Ref<stage::SpriteRenderer> dudeSpriteRenderer;           // the body's sprite
    std::vector<stage::Ref<stage::ParticleSystem>> bloodParticles;  // inactive until the death
};
