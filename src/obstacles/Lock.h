#pragma once

#include <memory>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/SpriteRenderer.h"

// The padlock shown on the next checkpoint while keys guard the way to it. Opening swings the
// shackle half a turn about the vertical axis while the lock fades out; closing brings it back.
// A hook dropped into the checkpoint while the lock is shut makes it shake and knock.
class Lock final : public stage::Component {
public:
    static constexpr float AnimationDuration = 0.5f;
    static constexpr float OpenAngle = 180.0f;

    void Fields(stage::FieldVisitor& f) override;

    // Opens (true) or closes the lock from wherever it stands. Called every step: a running
    // animation towards the same state goes on, one towards the other state is replaced, and a
    // lock that an animation brought to that state stays as it is.
    void PlayUnlockAnimation(bool unlock);
    // Told every step whether the hook lies in this checkpoint while the way is locked; the lock
    // refuses once each time the hook comes in.
    void HookInsideLocked(bool inside);

    stage::Ref<stage::Transform> lockTopAnchor;    // pivot of the shackle
    stage::Ref<stage::SpriteRenderer> lockTop;     // shackle
    stage::Ref<stage::SpriteRenderer> lockBottom;  // body
    stage::Ref<stage::AudioSource> audioSource;
    std::shared_ptr<stage::AudioClip> refuseClip;

    // Run-time state
    stage::SequenceHandle unlockAnimation;  // the running opening, if any
    stage::SequenceHandle lockAnimation;    // the running closing, if any

private:
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeDistance = 0.12f;  // world units
    static constexpr float ShakesPerSecond = 10.0f;

    stage::Sequence LockAnimation(bool unlock);
    stage::Sequence Shake();

    bool hookInside_ = false;
    std::optional<bool> settled_;  // where the last animation that ran to its end left it
    stage::SequenceHandle shake_;
};
