/*
 * Counts a timer down by frame time and puts the next sprite on the renderer when it runs out.
 * Start fills the timer, so the first change comes a full frameDuration later.
 */
#include "framework/MorSpriteAnimation.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Morva {

void MorSpriteAnimation::Fields(stage::FieldVisitor& fields) {
    fields("sprites", sprites);
    fields("frameDuration", frameDuration);
}

void MorSpriteAnimation::Start() {
    spriteRenderer_ = GetComponent<stage::SpriteRenderer>();
    timer_ = frameDuration;
    if (!spriteRenderer_ || sprites.empty()) {
        stage::Log::Warning("The sprite animation on " + object().name() +
                            " needs a SpriteRenderer and at least one frame; it stays still.");
    }
}

void MorSpriteAnimation::Update() {
    timer_ -= stage::Time::deltaTime();
    // At most one frame per Update: a step of 0.35 s at 0.1 s per frame advances one, not three.
    if (timer_ <= 0.0f) {
        UpdateSprite();
        timer_ = frameDuration;  // the overshoot is dropped
    }
}

void MorSpriteAnimation::UpdateSprite() {
    if (!spriteRenderer_ || sprites.empty()) {
        return;
    }
    // Wraps to frame 0 after the last; the check above keeps the divisor from being zero.
    spriteIdx_ = (spriteIdx_ + 1) % static_cast<int>(sprites.size());
    spriteRenderer_->sprite = sprites[static_cast<size_t>(spriteIdx_)];
}

}  // namespace Morva
