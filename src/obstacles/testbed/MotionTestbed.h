#pragma once

#include "obstacles/PathFollowerSystem.h"
#include "obstacles/PeriodicMovementSystem.h"
#include "obstacles/RotatorSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "rope/LevelCorners.h"
#include "rope/Player.h"

// Plays the level's part for the moving parts testbed: the moving parts step as in a level, the
// corners of the shapes they carry follow them, and a rope tied at `anchor` swings its hook to and
// fro between `swingFrom` and `swingTo`, wrapping round a sliding block whose corner it then
// rides along with.
class MotionTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    stage::Ref<Player> player;  // authored
    stage::Vector2 anchor;      // authored: where the rope is tied (world)
    stage::Vector2 swingFrom;   // authored: hook positions (world)
    stage::Vector2 swingTo;
    float swingPeriod = 6.0f;  // authored: seconds for a swing there and back

    // Run-time state
    PeriodicMovementSystem periodicMovementSystem;
    RotatorSystem rotatorSystem;
    PathFollowerSystem pathFollowerSystem;
    LevelCorners corners;
    float time = 0.0f;
};
