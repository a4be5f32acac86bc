#pragma once

#include <string>

#include "platform/core/math/Vector2.h"
#include "rope/ShapePose.h"

class Shape2DGeometry;

// The first collider a swept hook meets.
struct RopeCastHit {
    bool hit = false;
    const Shape2DGeometry* shape =
        nullptr;             // the hit object's Shape2D outline; null if it has none
    ShapePose shapePose;     // that shape's world transform at the cast
    std::string objectName;  // the hit object's name, for the log
};

// The physics the hook needs, against the colliders on the layers of the player's shape mask
// (normally just "Shape2D"); the mask belongs to the implementation. Both queries count a
// collider the cast starts inside as hit at once.
class RopeCollisionQuery {
public:
    virtual ~RopeCollisionQuery() = default;

    // A circle of `radius` swept from `origin` over `distance` along `direction` (any length but
    // zero): the nearest collider it touches, if any.
    virtual RopeCastHit CircleCast(stage::Vector2 origin, float radius, stage::Vector2 direction,
                                   float distance) const = 0;

    // Whether a ray from `origin` over `distance` along `direction` hits any collider.
    virtual bool RayCastHits(stage::Vector2 origin, stage::Vector2 direction,
                             float distance) const = 0;
};
