#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

// A bird sitting in the scenery: the first touch sends it flying off, up and backwards from
// where it faces, faster and faster.
class Bird : public stage::Component {
public:
    static constexpr float FlightDuration = 10.0f;  // seconds
    static constexpr float FlightLength = 200.0f;   // times the flight direction

    void Fields(stage::FieldVisitor& f) override;
    // The wings hold still while it sits: scenes cannot author a component switched off.
    void Awake() override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    stage::Ref<stage::Collider2D> collider2D;  // authored: the trigger, off once touched
    stage::Ref<stage::Animator> animator;      // authored: the wings, on once flying

    bool flying = false;  // run-time: touches that arrive in the same step as the first do nothing

private:
    stage::Sequence Fly(stage::Vector2 direction);
};
