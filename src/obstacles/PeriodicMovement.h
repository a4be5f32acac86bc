#pragma once

#include "framework/MorEasing.h"
#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

// A level object that swings back and forth along a line through where it was placed: out to
// `endPos` in the first half of each period and back to `startPos` in the second.
class PeriodicMovement final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;

    // Authored.
    float angle = 0.0f;           // degrees: the line, turned from the object's up direction
    float magnitude = 2.0f;       // half the length of the movement
    float offset = 0.0f;          // shift of the movement's centre along the line
    float periodDuration = 1.0f;  // seconds for one full back-and-forth
    Morva::MorEasing::Ease easeFunction = Morva::MorEasing::Ease::Linear;
    bool reverse = false;  // read, but a reversed swing moves the same way

    // Run-time state.
    stage::Vector2 startPos;  // computed on creation
    stage::Vector2 endPos;
    float periodTimer = 0.0f;  // seconds into the period
};
