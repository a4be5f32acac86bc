/*
 * Tests points, boxes and polygons against each other for the level checks. The two larger tests
 * are built from the small ones: the box overlap combines corner, centre and edge tests, and the
 * search along a segment asks at each sample whether it is inside and how far the outline is.
 * Polygons need no closing point, because each loop starts with the edge from the last corner to
 * the first.
 */
#include "app/LayoutGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LayoutGeometry {
namespace {

// Short enough that a cut can slip between two samples only if it is shorter than this along the
// segment.
constexpr float SampleSpacing = 0.03f;

float Cross(stage::Vector2 a, stage::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// `t` is the nearest spot on the segment as a fraction of its length, clamped so that points
// beyond an end measure to that end. When both ends coincide, `t` is 0, which avoids a division by
// zero.
float DistanceToSegment(stage::Vector2 p, stage::Vector2 a, stage::Vector2 b) {
    const stage::Vector2 ab = b - a;
    const float lengthSquared = stage::Vector2::Dot(ab, ab);
    const float t = lengthSquared > 0.0f
                        ? std::clamp(stage::Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return stage::Vector2::Distance(p, a + ab * t);
}

// A crossing of the two segments' insides; shared end points and touching do not count.
bool Cross(stage::Vector2 a, stage::Vector2 b, stage::Vector2 c, stage::Vector2 d) {
    // Each pair of signs tells on which sides of one segment the other's ends lie. Both pairs must
    // differ strictly, so a zero, meaning an end on the other line, is no crossing.
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

}  // namespace

// Two opposite corners are enough, as both boxes are aligned to the axes.
bool Holds(const stage::Rect& outer, const stage::Rect& inner) {
    return Holds(outer, inner.min()) && Holds(outer, inner.max());
}

bool Holds(const stage::Rect& outer, stage::Vector2 point) {
    return point.x >= outer.xMin() && point.x <= outer.xMax() && point.y >= outer.yMin() &&
           point.y <= outer.yMax();
}

bool Inside(std::span<const stage::Vector2> polygon, stage::Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const stage::Vector2 a = polygon[i];
        const stage::Vector2 b = polygon[j];
        // Comparing with > at both ends counts a corner shared by two edges once, and lets through
        // only edges with a.y != b.y, so the division below is never by zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceToOutline(std::span<const stage::Vector2> polygon, stage::Vector2 point) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        nearest = std::min(nearest, DistanceToSegment(point, polygon[j], polygon[i]));
    }
    return nearest;
}

bool OverlapsBox(std::span<const stage::Vector2> polygon, const stage::Rect& box, float margin) {
    // Shrinking the box by the margin turns "deeper than the margin" into a plain overlap: a box 1
    // wide with margin 0.02 leaves a core 0.96 wide. A box no wider than twice the margin has no
    // core and overlaps nothing.
    const stage::Rect core = stage::Rect::MinMaxRect(box.xMin() + margin, box.yMin() + margin,
                                                     box.xMax() - margin, box.yMax() - margin);
    if (core.width <= 0.0f || core.height <= 0.0f) {
        return false;
    }
    const stage::Vector2 corners[] = {
        core.min(), {core.xMax(), core.yMin()}, core.max(), {core.xMin(), core.yMax()}};
    for (const stage::Vector2 corner : polygon) {
        if (corner.x > core.xMin() && corner.x < core.xMax() && corner.y > core.yMin() &&
            corner.y < core.yMax()) {
            return true;
        }
    }
    // Catches a polygon that surrounds the core, which has no corner inside it and no edge across
    // it.
    if (Inside(polygon, core.center())) {
        return true;
    }
    // Remaining case: the polygon passes through the core with its corners outside and misses the
    // centre.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        for (size_t k = 0; k < 4; ++k) {
            if (Cross(polygon[j], polygon[i], corners[k], corners[(k + 1) % 4])) {
                return true;
            }
        }
    }
    return false;
}

std::optional<stage::Vector2> FirstPointDeepInside(std::span<const stage::Vector2> polygon,
                                                   stage::Vector2 a, stage::Vector2 b,
                                                   float depth) {
    // A segment 0.1 long gives ceil(3.33) = 4 steps, so 5 points 0.025 apart with both ends
    // included. At least one step keeps the division below valid when `a` equals `b`.
    const int samples =
        std::max(1, static_cast<int>(std::ceil(stage::Vector2::Distance(a, b) / SampleSpacing)));
    for (int i = 0; i <= samples; ++i) {
        const stage::Vector2 p =
            a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples));
        if (Inside(polygon, p) && DistanceToOutline(polygon, p) > depth) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace LayoutGeometry
