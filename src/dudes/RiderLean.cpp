/*
 * Finds the shortest sideways shift that frees a rider's box from a convex rock, using the
 * separating axis test. The Rock constructor projects the outline onto its axes once; AwayFromRock
 * then projects only the box on each call and compares the spans.
 */
#include "dudes/RiderLean.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Starts inverted, so the first value added becomes both ends.
struct Span {
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();

    void Add(float value) {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

template <typename Points>
Span Project(const Points& points, stage::Vector2 axis) {
    Span span;
    for (const stage::Vector2& point : points) {
        span.Add(stage::Vector2::Dot(point, axis));
    }
    return span;
}

}  // namespace

RiderLean::Rock::Rock(std::span<const stage::Vector2> outline) : solid(outline.size() >= 3) {
    if (!solid) {
        return;
    }
    for (const stage::Vector2& corner : outline) {
        centroid += corner;
    }
    centroid = centroid / static_cast<float>(outline.size());
    auto addAxis = [&](stage::Vector2 direction) {
        const Span span = Project(outline, direction);
        axes.push_back({direction, span.min, span.max});
    };
    addAxis({1.0f, 0.0f});
    addAxis({0.0f, 1.0f});
    for (size_t i = 0; i < outline.size(); ++i) {
        const stage::Vector2 edge = outline[(i + 1) % outline.size()] - outline[i];
        // Repeated corners give a zero edge. As an axis it would project everything to 0, which
        // reads as a gap and would cancel the lean.
        if (edge != stage::Vector2::zero()) {
            addAxis({edge.y, -edge.x});
        }
    }
}

stage::Vector2 RiderLean::AwayFromRock(stage::Vector2 ropePoint, stage::Vector2 rideDirection,
                                       stage::Rect body, const Rock& rock) {
    if (!rock.solid || rideDirection == stage::Vector2::zero()) {
        return stage::Vector2::zero();
    }
    const std::array<stage::Vector2, 4> box = {
        ropePoint + body.min(), ropePoint + stage::Vector2(body.xMax(), body.yMin()),
        ropePoint + body.max(), ropePoint + stage::Vector2(body.xMin(), body.yMax())};

    // Off the side of the rope that the rock lies on.
    stage::Vector2 away(-rideDirection.y, rideDirection.x);
    if (stage::Vector2::Dot(away, rock.centroid - ropePoint) > 0.0f) {
        away = -away;
    }

    // Separating axes of a box and a convex outline. On each axis the body clears the rock once
    // it has moved past the rock's span; the first axis to clear frees it.
    float lean = std::numeric_limits<float>::infinity();
    for (const Rock::Axis& axis : rock.axes) {
        const Span boxSpan = Project(box, axis.direction);
        // One axis with a gap proves there is no overlap; spans that merely touch count as clear.
        if (boxSpan.max <= axis.min || boxSpan.min >= axis.max) {
            return stage::Vector2::zero();
        }
        // The box's span moves by this much per unit of lean. Axes need not be unit length, since
        // distance and rate scale alike. With the box at 0.8 to 1.2, the rock at 0 to 1 and a rate
        // of 0.5, the lean is 0.2 / 0.5 = 0.4.
        const float rate = stage::Vector2::Dot(away, axis.direction);
        if (rate > 0.0f) {
            lean = std::min(lean, (axis.max - boxSpan.min) / rate);
        } else if (rate < 0.0f) {
            lean = std::min(lean, (axis.min - boxSpan.max) / rate);
        }
    }
    if (lean + Clearance > MaxLean) {
        return stage::Vector2::zero();
    }
    return away * (lean + Clearance);
}
