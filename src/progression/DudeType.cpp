/*
 * Binds the authored fields of a dude's look and makes the two random choices around it: a death
 * sound within one type, and the next type from a list. The caller owns the index that
 * NextDudeType remembers between calls.
 */
#include "progression/DudeType.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"

void DudeType::Fields(stage::FieldVisitor& f) {
    f("dudeWaitingModeSprite", dudeWaitingModeSprite);
    f("dudeSlidingSprite", dudeSlidingSprite);
    f("dudeFallingSprites", dudeFallingSprites);
    f("dudeColor", dudeColor);
    f("dudeBloodColor", dudeBloodColor);
    f("animationFrameDuration", animationFrameDuration);
    f("deathSounds", deathSounds);
    f("effectTemplate", effectTemplate);
}

std::shared_ptr<stage::AudioClip> DudeType::GetDeathSound() const {
    if (deathSounds.empty()) {
        return nullptr;
    }
    return deathSounds[static_cast<size_t>(
        stage::Random::Range(0, static_cast<int>(deathSounds.size())))];
}

std::shared_ptr<DudeType> NextDudeType(std::span<const std::shared_ptr<DudeType>> dudeTypes,
                                       std::int32_t& lastIdx) {
    const int n = static_cast<int>(dudeTypes.size());
    if (n == 0) {
        return nullptr;
    }
    int i = stage::Random::Range(0, n);
    if (i == lastIdx) {
        // Stepping on wraps at the end: with 4 types and lastIdx 3, a draw of 3 becomes 0. A
        // single type gives (0 + 1) % 1 = 0, so it repeats.
        i = (i + 1) % n;
    }
    lastIdx = i;
    return dudeTypes[static_cast<size_t>(i)];
}
