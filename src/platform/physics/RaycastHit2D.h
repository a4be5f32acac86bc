#pragma once

#include "platform/core/math/Vector2.h"

namespace stage {

class Collider2D;

// One hit of a ray or circle cast. A cast that starts inside (or, for a circle, overlapping) a
// collider hits it at fraction 0; the normal then points from the shape towards the cast's
// centre, or against the cast direction when the centre is inside the shape.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: no hit
    Vector2 point;                   // on the collider's surface
    Vector2 normal;                  // the surface normal there, unit length
    Vector2 centroid;                // the cast's centre at the hit (the point, for rays)
    float distance = 0.0f;           // travelled from the origin
    float fraction = 0.0f;           // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace stage
