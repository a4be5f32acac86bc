#pragma once

#include "framework/MorEasing.h"
#include "platform/core/Component.h"

// A level object that turns: steadily, or swinging back and forth about a centre angle.
class Rotator final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;

    // Authored.
    float speed = 30.0f;             // steady turn, in units of 30 degrees per second
    bool reverse = false;            // mirrors the swing (a steady turn ignores it)
    bool periodic = false;           // swing instead of turning
    float periodMaxRadius = 30.0f;   // degrees either side of the centre
    float periodDuration = 1.0f;     // seconds for one full swing
    float periodAngleOffset = 0.0f;  // degrees: the centre of the swing
    Morva::MorEasing::Ease easeFunction = Morva::MorEasing::Ease::Linear;

    // Run-time state.
    float periodTimer = 0.0f;  // seconds into the period
};
