/*
 * Steps the moving parts, then the rope that wraps round them, and physics last. Start sets up the
 * three movement systems, builds the corners from the moving parts' transforms and hands their
 * nodes to the rope before it is set up.
 */
#include "obstacles/testbed/MotionTestbed.h"

#include <cmath>

#include "obstacles/MovingPartTransforms.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "rope/Rope.h"

void MotionTestbed::Fields(stage::FieldVisitor& f) {
    f("player", player);
    f("anchor", anchor);
    f("swingFrom", swingFrom);
    f("swingTo", swingTo);
    f("swingPeriod", swingPeriod);
    if (!player) {
        throw stage::LoadError("the motion testbed needs a \"player\"");
    }
    // The swing divides by the period; the negated comparison refuses NaN as well.
    if (!(swingPeriod > 0.0f)) {
        throw stage::LoadError("swingPeriod must be above 0");
    }
}

void MotionTestbed::Start() {
    periodicMovementSystem.Init();
    rotatorSystem.Init();
    pathFollowerSystem.Init();
    corners = LevelCorners::Create(MovingPartTransforms());
    if (player->rope() == nullptr) {
        return;
    }
    player->rope()->SetNodeList(corners.nodes());
    player->SetupRope(anchor, swingFrom);
    player->RedrawRope();
}

void MotionTestbed::FixedUpdate() {
    const float deltaTime = stage::Time::deltaTime();
    time += deltaTime;
    periodicMovementSystem.Step(deltaTime);
    rotatorSystem.Step(deltaTime);
    pathFollowerSystem.Step(deltaTime);
    const stage::Ref<Rope> ropes[] = {player->rope()};
    // Runs after all three systems, so the corners follow the places the parts reached in this
    // step, before the hook moves.
    corners.FollowMovingShapes(ropes);
    // Eases from one end to the other and back, resting a moment at each end.
    const float phase = 0.5f - 0.5f * std::cos(2.0f * stage::Mathf::PI * time / swingPeriod);
    // With a period of 6, the hook is halfway at 1.5 s and at `swingTo` at 3 s.
    player->MoveRope(stage::Vector2::Lerp(swingFrom, swingTo, phase));
    stage::Physics2D::Simulate(deltaTime);
}

void MotionTestbed::LateUpdate() {
    player->RedrawRope();
}
