/*
 * Waits for a first touch, then walks the creature sideways once. Awake stops the animator and
 * mirrors the look to match dir, which Fields has limited to 1 or -1. The trigger sets walking,
 * which is never cleared here, and starts the Walk sequence that moves the transform.
 */
#include "obstacles/BigFoot.h"

#include <utility>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void BigFoot::Fields(stage::FieldVisitor& f) {
    f("collider2D", collider2D);
    f("dir", dir);
    f("animationTransform", animationTransform);
    f("animator", animator);
    if (dir != 1 && dir != -1) {
        throw stage::LoadError("a big foot's \"dir\" must be 1 (right) or -1 (left)");
    }
}

void BigFoot::Awake() {
    if (animator) {
        animator->SetEnabled(false);
    }
    if (animationTransform) {
        const stage::Vector3 scale = animationTransform->localScale();
        // A dir of -1 flips the sign of x, so a scale of 1.5 becomes -1.5.
        animationTransform->SetLocalScale({scale.x * static_cast<float>(dir), scale.y, 0.0f});
    }
}

void BigFoot::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    // Covers touches that still arrive after the first one, as the collider is switched off only
    // below.
    if (walking) {
        return;
    }
    walking = true;
    if (collider2D) {
        collider2D->SetEnabled(false);
    }
    StartSequence(Walk());
}

stage::Sequence BigFoot::Walk() {
    if (animator) {
        // The animation starts before the delay, so the creature is already animating when it
        // begins to move.
        animator->SetEnabled(true);
    }
    co_await stage::NextFrame{};
    co_await stage::WaitSeconds{StartDelay};
    // Read after the delay, so the walk starts from wherever the creature stands by then. From x =
    // 5 with dir -1 it ends at x = -15.
    const stage::Vector2 from = transform().position().xy();
    const stage::Vector2 to = from + stage::Vector2(WalkLength * static_cast<float>(dir), 0.0f);
    const auto linear = Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::Linear);
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence walk = Morva::MorSequences::PlayAnimationLoop(WalkDuration, [=, this](float n) {
        const stage::Vector2 at = Morva::MorEasing::Interpolate(from, to, n, linear);
        transform().SetPosition({at.x, at.y, 0.0f});
        return true;
    });
    co_await std::move(walk);
}
