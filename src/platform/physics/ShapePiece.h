#pragma once

#include <array>

#include "platform/core/math/Vector2.h"

namespace stage {

// One convex part of a collider's shape, ready to become a Box2D fixture: a circle, or a convex
// polygon of at most 8 corners (Box2D's limit) with rounded edges of `radius`.
struct ShapePiece {
    static constexpr int MaxCorners = 8;
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Polygon;
    std::array<Vector2, MaxCorners> corners{};  // polygon corners, counter-clockwise
    int cornerCount = 0;
    Vector2 center;       // circle centre
    float radius = 0.0f;  // circle radius, or the polygon's edge rounding
};

}  // namespace stage
