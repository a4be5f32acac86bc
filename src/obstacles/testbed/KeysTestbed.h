#pragma once

#include "dudes/CheckPointSystem.h"
#include "obstacles/KeySystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "rope/Player.h"

// Plays the level's part for the keys testbed: the rope is tied at the start checkpoint and its
// hook swings to and fro between `swingFrom` and `swingTo`, so the rope passes over the start
// checkpoint's keys and off them again. The keys spin while touched, and the lock on the next
// checkpoint opens while every key is touched and closes again when one is let go.
class KeysTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    stage::Ref<Player> player;  // authored
    stage::Vector2 swingFrom;   // authored: hook positions (world)
    stage::Vector2 swingTo;
    float swingPeriod = 4.0f;  // authored: seconds for a swing there and back
    stage::LayerMask keyLayerMask = stage::LayerMask::GetMask({"Key"});

    // Run-time state
    CheckPointSystem checkPointSystem;
    KeySystem keySystem;
    float time = 0.0f;
};
