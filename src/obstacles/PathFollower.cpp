/*
 * Checks a follower's authored route and prepares it for travel; the movement itself is done by
 * PathFollowerSystem, which relies on both. Setup turns the way points into world positions,
 * resets the progress and puts the object on the first point.
 */
#include "obstacles/PathFollower.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

using stage::Vector2;
using stage::Vector3;

namespace {

// A patrol or a loop whose way points all coincide never gets anywhere, and its step would walk
// the zero-length segments for ever.
bool GoesSomewhere(const std::vector<Vector2>& wayPoints) {
    for (const Vector2& point : wayPoints) {
        if (!(point == wayPoints.front())) {
            return true;
        }
    }
    // An empty list ends up here too, without front() being called.
    return false;
}

}  // namespace

void PathFollower::Fields(stage::FieldVisitor& fields) {
    fields("wayPoints", wayPoints);
    fields("movementType", movementType);
    fields("reverse", reverse);
    fields("speed", speed);
    fields("local", local);
    for (const Vector2& point : wayPoints) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            throw stage::LoadError("a way point is no number");
        }
    }
    if (!std::isfinite(speed) || speed < 0.0f) {
        throw stage::LoadError("the speed must be a number of at least 0");
    }
    // One-time routes are exempt because they run out of indices, and a speed of 0 because the
    // walk then covers no distance.
    if (movementType != MovementType::OneTime && speed > 0.0f && !GoesSomewhere(wayPoints)) {
        throw stage::LoadError("a patrol or loop needs at least two different way points");
    }
}

void PathFollower::Awake() {
    Setup();
}

void PathFollower::Setup() {
    currentIdx = 0;
    completed = false;
    dir = reverse ? -1 : 1;
    stage::Transform& own = transform();
    if (local) {
        // Cleared so that another Setup doesn't transform points that are already in the world.
        // The conversion must also come before SetPosition, which moves the space the points are
        // given in.
        local = false;
        for (Vector2& point : wayPoints) {
            point = own.TransformPoint(Vector3(point)).xy();
        }
    }
    if (wayPoints.empty()) {
        // Completed from the start, so the system drops the follower before it would index an
        // empty list.
        completed = true;
        return;
    }
    own.SetPosition(Vector3(wayPoints[0]));
}
