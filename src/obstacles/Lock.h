#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/SpriteRenderer.h"

// The padlock shown on the next checkpoint while keys guard the way to it. Opening swings the
// shackle half a turn about the vertical axis while the lock fades out; closing brings it back.
class Lock : public stage::Component {
public:
    static constexpr float AnimationDuration = 0.5f;
    static constexpr float OpenAngle = 180.0f;

    void Fields(stage::FieldVisitor& f) override;

    // Opens (true) or closes the lock from wherever it stands. Called every step: a running
    // animation towards the same state goes on, one towards the other state is replaced.
    void PlayUnlockAnimation(bool unlock);

    stage::Ref<stage::Transform> lockTopAnchor;    // pivot of the shackle
    stage::Ref<stage::SpriteRenderer> lockTop;     // shackle
    stage::Ref<stage::SpriteRenderer> lockBottom;  // body

    // Run-time state
    stage::SequenceHandle unlockAnimation;  // the running opening, if any
    stage::SequenceHandle lockAnimation;    // the running closing, if any

private:
    stage::Sequence LockAnimation(bool unlock);
};
