/*
 * Copies the follower's way points into a line once at the start; without a follower or a line it
 * does nothing.
 */
#include "obstacles/PathRenderer.h"

#include "obstacles/PathFollower.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

using stage::Vector3;

void PathRenderer::Start() {
    pathFollower = object().GetComponent<PathFollower>();
    line = object().GetComponent<stage::LineRenderer>();
    if (!pathFollower || !line) {
        return;
    }
    std::vector<Vector3> points;
    for (const stage::Vector2& point : pathFollower->wayPoints) {
        points.emplace_back(point);
    }
    // Setup has put the way points into world space, and the follower moves this object, so local
    // points would drag the route along.
    line->useWorldSpace = true;
    line->loop = pathFollower->movementType == PathFollower::MovementType::Loop;
    line->SetPositions(points);
}
