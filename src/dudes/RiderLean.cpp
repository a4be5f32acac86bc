#include "dudes/RiderLean.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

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

stage::Vector2 RiderLean::AwayFromRock(stage::Vector2 ropePoint, stage::Vector2 rideDirection,
                                       stage::Rect body, std::span<const stage::Vector2> rock) {
    if (rock.size() < 3 || rideDirection == stage::Vector2::zero()) {
        return stage::Vector2::zero();
    }
    const std::array<stage::Vector2, 4> box = {
        ropePoint + body.min(), ropePoint + stage::Vector2(body.xMax(), body.yMin()),
        ropePoint + body.max(), ropePoint + stage::Vector2(body.xMin(), body.yMax())};

    // Off the side of the rope that the rock lies on.
    stage::Vector2 centroid = stage::Vector2::zero();
    for (const stage::Vector2& corner : rock) {
        centroid += corner;
    }
    centroid = centroid / static_cast<float>(rock.size());
    stage::Vector2 away(-rideDirection.y, rideDirection.x);
    if (stage::Vector2::Dot(away, centroid - ropePoint) > 0.0f) {
        away = -away;
    }

    // Separating axes of a box and a convex outline: the box's two and the outline's edge
    // normals. On each axis the body clears the rock once it has moved past the rock's span;
    // the first axis to clear frees it.
    float lean = std::numeric_limits<float>::infinity();
    auto overlapsOn = [&](stage::Vector2 axis) {
        const Span rockSpan = Project(rock, axis);
        const Span boxSpan = Project(box, axis);
        if (boxSpan.max <= rockSpan.min || boxSpan.min >= rockSpan.max) {
            return false;
        }
        const float rate = stage::Vector2::Dot(away, axis);
        if (rate > 0.0f) {
            lean = std::min(lean, (rockSpan.max - boxSpan.min) / rate);
        } else if (rate < 0.0f) {
            lean = std::min(lean, (rockSpan.min - boxSpan.max) / rate);
        }
        return true;
    };
    if (!overlapsOn({1.0f, 0.0f}) || !overlapsOn({0.0f, 1.0f})) {
        return stage::Vector2::zero();
    }
    for (size_t i = 0; i < rock.size(); ++i) {
        const stage::Vector2 edge = rock[(i + 1) % rock.size()] - rock[i];
        if (edge != stage::Vector2::zero() && !overlapsOn({edge.y, -edge.x})) {
            return stage::Vector2::zero();
        }
    }
    if (lean + Clearance > MaxLean) {
        return stage::Vector2::zero();
    }
    return away * (lean + Clearance);
}
