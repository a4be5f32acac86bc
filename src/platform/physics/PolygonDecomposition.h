#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/physics/ShapePiece.h"

namespace stage {

// Splits a simple polygon (an outline that does not cross itself, in either winding) into convex
// pieces of at most ShapePiece::MaxCorners corners whose union is the polygon: Box2D only takes
// such pieces, while level shapes are any simple polygon. Corners closer than `weldDistance` are
// merged and corners on a straight line dropped first. Returns false, with the reason in `error`,
// for an outline that has fewer than three distinct corners, encloses no area or crosses itself.
bool DecomposePolygon(std::span<const Vector2> outline, float weldDistance,
                      std::vector<ShapePiece>& pieces, std::string& error);

}  // namespace stage
