#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Template.h"
#include "platform/core/math/Color.h"
#include "platform/render/Sprite.h"

// One look of a dude: a colour variant of a skin.
class DudeType : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;

    // One of the death sounds, drawn uniformly; null (silence) when there are none.
    std::shared_ptr<stage::AudioClip> GetDeathSound() const;

    stage::Sprite dudeWaitingModeSprite;                // standing on a deck
    stage::Sprite dudeSlidingSprite;                    // riding the rope
    std::vector<stage::Sprite> dudeFallingSprites;      // death animation, looped
    stage::Color dudeColor = stage::Color::white();     // tint of the sprite
    stage::Color dudeBloodColor = stage::Color::red();  // start colour of the blood particles
    float animationFrameDuration = 0.1f;                // seconds per falling frame
    std::vector<std::shared_ptr<stage::AudioClip>> deathSounds;
    stage::Template effectTemplate;  // shown only while riding; may be unset
};

// The next of `dudeTypes` to hand out: drawn uniformly, but never `lastIdx` again (the next one
// instead), and remembered in `lastIdx`. Null when there are none.
std::shared_ptr<DudeType> NextDudeType(std::span<const std::shared_ptr<DudeType>> dudeTypes,
                                       std::int32_t& lastIdx);
