#include "platform/render/Triangulator.h"

#include <cmath>

namespace stage {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float SignedDoubleArea(const std::vector<Vector2>& points) {
    float area = 0.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return area;
}

bool Triangulate(const std::vector<Vector2>& points, std::vector<int>& triangles) {
    const size_t n = points.size();
    if (n < 3) {
        return n == 0;
    }
    const float area = SignedDoubleArea(points);
    if (area == 0.0f) {
        return false;
    }
    // Corners still in the polygon, counter-clockwise.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) {
        ring[i] = static_cast<int>(area > 0.0f ? i : n - 1 - i);
    }
    // Straightness is judged relative to the polygon's size, so scale does not matter.
    const float flat = std::fabs(area) * 1e-7f;

    size_t misses = 0;  // corners tried since the last cut
    size_t at = 0;
    while (ring.size() > 3) {
        const size_t count = ring.size();
        const size_t prevAt = (at + count - 1) % count;
        const size_t nextAt = (at + 1) % count;
        const Vector2 a = points[static_cast<size_t>(ring[prevAt])];
        const Vector2 b = points[static_cast<size_t>(ring[at])];
        const Vector2 c = points[static_cast<size_t>(ring[nextAt])];
        const float turn = Cross(a, b, c);
        if (std::fabs(turn) <= flat) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            at %= ring.size();
            misses = 0;
            continue;
        }
        bool ear = turn > 0.0f;
        for (size_t k = 0; ear && k < count; ++k) {
            if (k == prevAt || k == at || k == nextAt) {
                continue;
            }
            const Vector2 p = points[static_cast<size_t>(ring[k])];
            // A corner sitting exactly on one of the triangle's own corners (a touching
            // vertex) does not block it.
            if (p.Equals(a) || p.Equals(b) || p.Equals(c)) {
                continue;
            }
            ear = !InTriangle(p, a, b, c);
        }
        if (ear) {
            triangles.insert(triangles.end(), {ring[prevAt], ring[at], ring[nextAt]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            at = prevAt < at ? prevAt : at % ring.size();
            misses = 0;
            continue;
        }
        if (++misses >= count) {
            // No ear anywhere: the outline crosses itself.
            for (size_t k = 1; k + 1 < ring.size(); ++k) {
                triangles.insert(triangles.end(), {ring[0], ring[k], ring[k + 1]});
            }
            return false;
        }
        at = nextAt;
    }
    if (std::fabs(Cross(points[static_cast<size_t>(ring[0])], points[static_cast<size_t>(ring[1])],
                        points[static_cast<size_t>(ring[2])])) > flat) {
        triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    }
    return true;
}

}  // namespace stage
