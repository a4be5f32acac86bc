#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"

namespace stage {

// Cuts a simple polygon (convex or concave, either winding, no holes) into triangles by ear
// clipping: repeatedly cut off a convex corner whose triangle holds no other corner. Corners in
// a straight line are dropped without a triangle. Appends index triples into `points`
// (counter-clockwise) to `triangles`. A polygon that crosses itself has no full set of ears: what
// is left is fanned out and false returned, so something is still drawn.
bool Triangulate(const std::vector<Vector2>& points, std::vector<int>& triangles);

// Twice the signed area: positive for counter-clockwise corners.
float SignedDoubleArea(const std::vector<Vector2>& points);

}  // namespace stage
