#include "rope/HookMover.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

HookMover::HookMover(RopeModel& ropeModel, const RopeCollisionQuery& collisionQuery,
                     Vector2 hookStart, float hookStartAngle)
    : rope(ropeModel),
      collisions(collisionQuery),
      hookPosition(hookStart),
      hookAngle(hookStartAngle),
      oldRopePos(hookStart) {}

void HookMover::SetupRope(Vector2 startPos, Vector2 endPos) {
    moveRopeByInput = false;
    rope.SetupRope(startPos, endPos);
    hookPosition = endPos;
    oldRopePos = endPos;
}

// A down finger grabs the hook the moment it comes within reach and then drags it anywhere until
// it is lifted.
bool HookMover::HandleInput(bool fingerDown, Vector2 fingerPos) {
    if (!fingerDown) {
        moveRopeByInput = false;
        return false;
    }
    if (CanMoveRope(fingerPos)) {
        moveRopeByInput = true;
    } else if (!moveRopeByInput) {
        return false;
    }
    MoveRope(fingerPos);
    return true;
}

bool HookMover::CanMoveRope(Vector2 pos) const {
    return Vector2::Distance(pos, hookPosition) < HookInputRadius;
}

// No speed limit: one call covers the whole way in steps, unless a step is blocked; the next call
// starts again from wherever the hook stands.
void HookMover::MoveRope(Vector2 destination) {
    Vector2 current = oldRopePos;
    float remaining = (destination - current).magnitude();
    const Vector2 dir = (destination - current).normalized();
    while (remaining > 0.0f) {
        if (remaining > StepLength) {
            const Vector2 next = current + dir * StepLength;
            remaining -= StepLength;
            if (!MoveRopeStep(current, next)) {
                break;
            }
            current = next;
        } else {
            MoveRopeStep(current, current + dir * remaining);
            break;
        }
    }
    oldRopePos = hookPosition;
}

bool HookMover::MoveRopeStep(Vector2 currentPos, Vector2 destination) {
    const RopeCastHit hit = collisions.CircleCast(currentPos, CastRadius, destination - currentPos,
                                                  Vector2::Distance(currentPos, destination));
    if (!hit.hit) {
        return ApplyMovement(destination);
    }
    if (hit.shape == nullptr) {
        stage::Log::Info(hit.objectName);
        return false;
    }
    pathBuffer.clear();
    hit.shape->GetInputPath(currentPos, destination, pathBuffer, hit.shapePose);
    if (!IsPathSafe(pathBuffer)) {
        return false;
    }
    for (const Vector2 point : pathBuffer) {
        ApplyMovement(point);
    }
    return true;
}

// The jump from the hook to the first point is not tested, only the pieces between points.
bool HookMover::IsPathSafe(std::span<const Vector2> path) const {
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        if (collisions.RayCastHits(path[k], path[k + 1] - path[k],
                                   Vector2::Distance(path[k], path[k + 1]))) {
            return false;
        }
    }
    return true;
}

bool HookMover::ApplyMovement(Vector2 newPos) {
    RopeMover* mover = rope.Mover();
    STAGE_ASSERT(mover != nullptr, "the rope is set up before the hook moves");
    if (mover != nullptr) {
        mover->MoveRope(newPos);
        const RopeData& data = mover->Data();
        const Vector2 last = data.GetPos(data.PosCount() - 1);
        hookAngle = Vector2::SignedAngle(Vector2::up(), last - newPos);
    }
    hookPosition = newPos;
    return true;
}
