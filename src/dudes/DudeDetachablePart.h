#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

// The dude's body, on a child of the dude: at death it comes off and tumbles away with its blood.
class DudeDetachablePart : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    stage::Ref<stage::AudioSource> audioSource;                     // plays the death sound
    stage::Ref<stage::SpriteRenderer> dudeSpriteRenderer;           // the body's sprite
    std::vector<stage::Ref<stage::ParticleSystem>> bloodParticles;  // inactive until the death
};
