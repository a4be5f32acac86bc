/*
 * Moves the followers by distance, not by time per segment: Step turns speed into a length,
 * Advance spends it along the route, and GetNextIdx picks each next way point. Progress lives in
 * the follower itself as currentIdx, dir and completed. Init must run after the followers exist,
 * since it takes the list only once.
 */
#include "obstacles/PathFollowerSystem.h"

#include "obstacles/PathFollower.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using stage::Vector2;
using stage::Vector3;

void PathFollowerSystem::Init() {
    pathFollowers.clear();
    for (PathFollower* follower : stage::World::FindObjectsOfType<PathFollower>()) {
        pathFollowers.emplace_back(follower);
    }
}

int PathFollowerSystem::GetNextIdx(PathFollower& follower, int idx) {
    const int n = static_cast<int>(follower.wayPoints.size());
    const int i = idx + follower.dir;
    switch (follower.movementType) {
        case PathFollower::MovementType::OneTime:
            return i;
        case PathFollower::MovementType::Patrol:
            if (i >= 0 && i < n) {
                return i;
            }
            follower.dir = -follower.dir;
            // With 4 points, going up from 3 gives 4, so the patrol turns and heads for 2; going
            // down from 0 it heads for 1. This needs at least two way points.
            return i < 0 ? 1 : n - 2;
        case PathFollower::MovementType::Loop:
            if (i >= n) {
                return 0;
            }
            return i < 0 ? n - 1 : i;
    }
    return i;
}

// From the last follower to the first, so that dropping one keeps the rest in place.
void PathFollowerSystem::Step(float deltaTime) {
    for (size_t k = pathFollowers.size(); k-- > 0;) {
        PathFollower* follower = pathFollowers[k].Get();
        // A follower that completes during Advance is still listed until the next step, which
        // drops it here.
        if (follower == nullptr || follower->completed) {
            pathFollowers.erase(pathFollowers.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        Advance(*follower, follower->speed * deltaTime);
    }
}

// Walks `distance` along the way points, carrying on past every way point reached in the step.
void PathFollowerSystem::Advance(PathFollower& follower, float distance) {
    const int n = static_cast<int>(follower.wayPoints.size());
    stage::Transform& own = follower.transform();
    Vector2 c = own.position().xy();
    float m = distance;
    int i = follower.currentIdx;
    while (m > 0.0f) {
        // A patrol may turn round here before currentIdx changes. That is harmless: the next step
        // asks again from the same end with the new direction and gets the same target.
        i = GetNextIdx(follower, i);
        if (i < 0 || i >= n) {
            follower.completed = true;
            // n is at least 1 here, because Setup marks a follower without way points as
            // completed.
            c = follower.wayPoints[static_cast<size_t>(n - 1)];
            break;
        }
        const Vector2 target = follower.wayPoints[static_cast<size_t>(i)];
        const float e = Vector2::Distance(c, target);
        // With 5 to go and segments of 3 and 4, the first pass reaches its way point and leaves 2,
        // and the second stops 2 into the next segment. An exact hit counts as reached.
        if (m < e) {
            c = Vector2::MoveTowards(c, target, m);
            break;
        }
        follower.currentIdx = i;
        m -= e;
        c = target;
    }
    own.SetPosition(Vector3(c));
}
