#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"

// Scenery that holds still until something touches it, then plays its animation for good.
class AnimatedMisc : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    stage::Ref<stage::Animator> animator;
};
