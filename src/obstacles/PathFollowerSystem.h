#pragma once

#include <vector>

#include "platform/core/Ref.h"

class PathFollower;

// Moves every path follower of the level along its way points, once per fixed step. Followers
// that stop for good (or are gone) leave the list.
class PathFollowerSystem {
public:
    void Init();
    void Step(float deltaTime);

    // The way point after `idx` in the follower's direction of travel; outside the way points
    // when a one-time follower has run out of them. A patrol turns round here.
    static int GetNextIdx(PathFollower& follower, int idx);

    const std::vector<stage::Ref<PathFollower>>& followers() const { return pathFollowers; }

private:
    static void Advance(PathFollower& follower, float distance);

    std::vector<stage::Ref<PathFollower>> pathFollowers;
};
