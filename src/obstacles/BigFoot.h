#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

// A big creature standing in the scenery: the first touch sets it walking, after a moment, a
// stretch to the side it faces.
class BigFoot : public stage::Component {
public:
    static constexpr float StartDelay = 0.6f;    // seconds after the frame of the touch
    static constexpr float WalkDuration = 3.5f;  // seconds
    static constexpr float WalkLength = 20.0f;   // units

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    stage::Ref<stage::Collider2D> collider2D;
    int dir = 1;  // +1 walks right, -1 walks left (its look mirrored)
    stage::Ref<stage::Transform> animationTransform;
    stage::Ref<stage::Animator> animator;

    bool walking = false;  // run-time

private:
    stage::Sequence Walk();
};
