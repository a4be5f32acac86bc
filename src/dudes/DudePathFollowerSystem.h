#pragma once

#include <memory>
#include <vector>

#include "dudes/DudePathFollower.h"
#include "dudes/RiderLean.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "rope/ShapePose.h"

class Dude;
class Shape2D;

// Moves every rider along its path at its speed, keeps riders from bunching up, and lands each one
// on its target deck. Stepped by the level controller before the sender. Riders passing along a
// rock's face are drawn leaning out from it (RiderLean).
class DudePathFollowerSystem {
public:
    // How close a rider may come to the one in front of it, measured along the path.
    static constexpr float MinAllowedDistance = 0.4f;

    // Front of the line first: a rider always moves after the one in front of it.
    void Step(float deltaTime);

    // Puts the rider's dude at its path position and makes it the last of the line.
    void AddFirst(DudePathFollower& follower);
    // Puts the new rider's dude at its path position directly behind `follower`.
    void AddBefore(DudePathFollower& follower, DudePathFollower& newFollower);
    void Remove(DudePathFollower& follower);
    // The rider nearest in front of `pos`, measured along `path`; null when none is.
    DudePathFollower* GetClosestFrontNeighbor(const DudePathFollowerPath& path,
                                              DudePathFollowerPosition pos) const;
    bool AllFollowersCompleted() const { return dudePathFollowers.Count() == 0; }
    // Empties the line; the riders' dudes are the dude controller's to remove.
    void Reset();
    void ChangeDudeSpeeds(float newSpeed);
    // Takes every active Shape2D of the scene as a rock that riders are drawn leaning out from.
    void FindRocks();

    const RiderList& Followers() const { return dudePathFollowers; }

private:
    static void Land(const DudePathFollower& follower, Dude& dude);
    float AllowedMove(const DudePathFollower& follower, const RiderList::Node& node,
                      float deltaTime) const;
    static void Walk(DudePathFollower& follower, float move);
    void TakeRocksWhereTheyStand();
    void LeanOutFromRocks(const DudePathFollower& follower, const Dude& dude,
                          float deltaTime) const;

    // A rock where it stands this step; worked out again only when the rock moved or changed
    // its outline since the last step.
    struct RockOutline {
        ShapePose pose;                            // what `rock` was worked out from
        std::vector<stage::Vector2> localCorners;  // ditto
        RiderLean::Rock rock;                      // not solid for a rock that is gone
        stage::Rect bounds;                        // around its world corners
    };

    RiderList dudePathFollowers;
    std::vector<stage::Ref<Shape2D>> rocks;
    std::vector<RockOutline> rockOutlines;     // one per rock
    std::vector<stage::Vector2> worldCorners;  // of the rock being worked out
};
