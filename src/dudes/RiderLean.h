#pragma once

#include <span>
#include <vector>

#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"

// A rider's body hangs below the rope; where the rope runs along a rock's face (down the end of a
// slab, over its top) the body would hang half inside the rock. Drawn, the body leans off the rope
// along the rope's normal, away from the rock, just far enough to clear it. Only the drawing
// leans: the rope, the rider's place on it and the body that hazards hit stay where they are.
namespace RiderLean {

// A rock that needs more than this to be cleared is not one the rope runs along: no lean.
inline constexpr float MaxLean = 1.25f;
// Room left between a leaning body and the rock's face.
inline constexpr float Clearance = 0.05f;
// How fast a lean follows a change of the rope's direction, world units per second, so that a
// rider turning a corner swings over instead of jumping.
inline constexpr float LeanSpeed = 10.0f;

// A rock's convex outline (world points, in order around it) made ready for every rider that
// passes it while it stands there: its middle, and the span it covers on each axis that can
// separate a body from it.
struct Rock {
    struct Axis {
        stage::Vector2 direction;
        float min = 0.0f;
        float max = 0.0f;
    };

    Rock() = default;
    explicit Rock(std::span<const stage::Vector2> outline);

    bool solid = false;  // at least three corners
    stage::Vector2 centroid;
    std::vector<Axis> axes;  // the world's x and y, then the normal of each edge in order
};

// The lean that takes `body` (a rectangle relative to the rope point) clear of `rock` for a rider
// at `ropePoint` going along `rideDirection`. Zero when the body does not overlap the rock, when
// the direction is zero, or when clearing it would take more than MaxLean.
stage::Vector2 AwayFromRock(stage::Vector2 ropePoint, stage::Vector2 rideDirection,
                            stage::Rect body, const Rock& rock);

}  // namespace RiderLean
