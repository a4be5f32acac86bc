/*
 * Animates the padlock with sequences that run across frames: a swing and fade that opens or
 * closes it, and a short rattle when the hook comes in. Both public calls may be repeated every
 * step, so they compare the request with remembered state and start something only on a change.
 * Opening and closing replace each other through their two handles. The rattle has a handle of its
 * own and can overlap them, since it moves the lock's position while they change colours and the
 * shackle's rotation.
 */
#include "obstacles/Lock.h"

#include <cmath>
#include <numbers>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "services/SoundManager.h"

void Lock::Fields(stage::FieldVisitor& f) {
    f("lockTopAnchor", lockTopAnchor);
    f("lockTop", lockTop);
    f("lockBottom", lockBottom);
    f("audioSource", audioSource);
    f("refuseClip", refuseClip);
}

void Lock::HookInsideLocked(bool inside) {
    const bool cameIn = inside && !hookInside_;
    // Stored before the active check, so a hook that comes in while the lock is inactive uses up
    // its entry and makes no late knock.
    hookInside_ = inside;
    if (!cameIn || !object().activeInHierarchy()) {
        return;
    }
    if (audioSource && refuseClip && SoundManager::SoundOn()) {
        audioSource->PlayOneShot(refuseClip);
    }
    // A second rattle started during the first would take a displaced position as its rest and
    // leave the lock there.
    if (!shake_.IsRunning()) {
        shake_ = StartSequence(Shake());
    }
}

// The padlock rattles sideways and settles back where it was.
stage::Sequence Lock::Shake() {
    const stage::Vector3 rest = transform().localPosition();
    for (float t = 0.0f; t < ShakeSeconds; t += stage::Time::deltaTime()) {
        // The amplitude shrinks linearly to zero: at t = 0.025 the sine is 1 and the swing is 0.12
        // * 0.9375 = 0.1125.
        const float swing = ShakeDistance * (1.0f - t / ShakeSeconds) *
                            std::sin(2.0f * std::numbers::pi_v<float> * ShakesPerSecond * t);
        transform().SetLocalPosition({rest.x + swing, rest.y, rest.z});
        co_await stage::NextFrame{};
    }
    transform().SetLocalPosition(rest);
}

void Lock::PlayUnlockAnimation(bool unlock) {
    // An empty settled_ equals neither true nor false, so the first call animates whichever state
    // it asks for.
    if (settled_ == unlock) {
        return;
    }
    if (unlock) {
        if (unlockAnimation.IsRunning()) {
            return;
        }
    } else {
        if (lockAnimation.IsRunning()) {
            return;
        }
        StopSequence(unlockAnimation);
    }
    StopSequence(lockAnimation);
    // Between states from here on; a leftover value would make a request to turn back look already
    // fulfilled.
    settled_.reset();
    const stage::SequenceHandle started = StartSequence(LockAnimation(unlock));
    (unlock ? unlockAnimation : lockAnimation) = started;
}

stage::Sequence Lock::LockAnimation(bool unlock) {
    const stage::Color startColor = lockTop ? lockTop->color : stage::Color::white();
    const stage::Color endColor =
        unlock ? stage::Color(1.0f, 1.0f, 1.0f, 0.0f) : stage::Color::white();
    // Starting from the present colour and angle lets a replaced animation turn round midway
    // without a jump.
    const float startAngle = lockTopAnchor ? lockTopAnchor->rotation().eulerAngles().y : 0.0f;
    const float endAngle = unlock ? OpenAngle : 0.0f;
    co_await Morva::MorSequences::PlayAnimationLoop(AnimationDuration, [&](float n) {
        const float fade = stage::Mathf::Clamp01(Morva::MorEasing::SmoothStart2(n));
        const stage::Color color = startColor + (endColor - startColor) * fade;
        for (const auto& part : {lockTop, lockBottom}) {
            if (part) {
                part->color = color;
            }
        }
        if (lockTopAnchor) {
            const float swing = stage::Mathf::Clamp01(Morva::MorEasing::SmoothStop3(n));
            lockTopAnchor->SetRotation(
                stage::Quaternion::Euler(0.0f, startAngle + (endAngle - startAngle) * swing, 0.0f));
        }
        return true;
    });
    // Reached only when the animation runs to its end.
    unlockAnimation = {};
    lockAnimation = {};
    settled_ = unlock;
}
