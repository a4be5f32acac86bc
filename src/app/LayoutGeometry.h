#pragma once

#include <optional>
#include <span>

#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"

// The plane geometry the level checker measures layouts with. Polygons are world corners in
// order around the outline, convex or not; touching outlines never count as overlapping.
namespace LayoutGeometry {

// Whether `outer` holds all of `inner`, edges included.
bool Holds(const stage::Rect& outer, const stage::Rect& inner);
bool Holds(const stage::Rect& outer, stage::Vector2 point);

// Even-odd rule; a point on the outline may go either way.
bool Inside(std::span<const stage::Vector2> polygon, stage::Vector2 point);
float DistanceToOutline(std::span<const stage::Vector2> polygon, stage::Vector2 point);

// Whether the polygon and the box share some area deeper than `margin` into the box.
bool OverlapsBox(std::span<const stage::Vector2> polygon, const stage::Rect& box, float margin);

// The first point of the segment from `a` to `b` that lies inside the polygon more than `depth`
// away from its outline, sampled every few hundredths of a unit; none when the segment stays out.
std::optional<stage::Vector2> FirstPointDeepInside(std::span<const stage::Vector2> polygon,
                                                   stage::Vector2 a, stage::Vector2 b, float depth);

}  // namespace LayoutGeometry
