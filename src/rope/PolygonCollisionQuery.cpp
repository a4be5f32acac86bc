/*
 * Finds where a moving circle or ray meets a list of world-space polygons, by plane geometry in
 * double precision. A circle cast takes the earliest touch with each polygon's edges and keeps the
 * smallest over the colliders, while a ray cast returns at the first crossing. Both test first
 * whether the start lies inside a polygon, since the edge tests alone could miss that or report
 * only the way out.
 */
#include "rope/PolygonCollisionQuery.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using stage::Vector2;

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

Point ToPoint(Vector2 v) {
    return {v.x, v.y};
}
double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
Point Minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

// Even-odd rule: counts the edges that a line from `p` towards +x crosses. For the square (0,0) to
// (2,2) and p = (1,1), the right edge crosses at x = 2 and toggles, the left one at x = 0 does
// not, so the result is true. With no corners the loop body is not entered.
bool Inside(const std::vector<Vector2>& corners, Point p) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point a = ToPoint(corners[i]);
        const Point b = ToPoint(corners[j]);
        // The half-open comparison counts a corner shared by two edges once as the line passes
        // through it. It also skips horizontal edges, so b.y - a.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double SqrDistanceToSegment(Point p, Point a, Point b) {
    const Point ab = Minus(b, a);
    const double length = Dot(ab, ab);
    // Clamping keeps the closest point on the segment instead of its endless line. A segment of no
    // length is treated as the point `a`.
    const double t = length > 0.0 ? std::clamp(Dot(Minus(p, a), ab) / length, 0.0, 1.0) : 0.0;
    const Point closest{a.x + ab.x * t, a.y + ab.y * t};
    return Dot(Minus(p, closest), Minus(p, closest));
}

// The first time t >= 0 at which origin + t * dir comes within `radius` of segment ab, for an
// origin farther than `radius` from it; dir is a unit vector.
std::optional<double> TimeToReach(Point origin, Point dir, Point a, Point b, double radius) {
    std::optional<double> best;
    const auto keep = [&best](double t) {
        if (t >= 0.0 && (!best || t < *best)) {
            best = t;
        }
    };
    for (const Point end : {a, b}) {
        const Point offset = Minus(origin, end);
        const double half = Dot(dir, offset);
        // Solves |offset + t * dir| = radius, where the unit `dir` makes the leading coefficient
        // 1; the smaller root is the entry. From (0,0) along (1,0) to an end at (5,0) with radius
        // 1: half = -5, discriminant = 1, t = 4.
        const double discriminant = half * half - (Dot(offset, offset) - radius * radius);
        if (discriminant >= 0.0) {
            keep(-half - std::sqrt(discriminant));
        }
    }
    const Point ab = Minus(b, a);
    const double length = std::sqrt(Dot(ab, ab));
    if (length > 0.0) {
        const Point along{ab.x / length, ab.y / length};
        const Point normal{-along.y, along.x};
        const double approach = Dot(dir, normal);
        // Motion parallel to the edge keeps its distance from the edge's line, so only the end
        // circles tested above can be met.
        if (approach != 0.0) {
            // The circle touches the edge's flat side when its centre reaches a line `radius` to
            // either side. For an edge from (0,0) to (4,0), radius 1 and an origin at (2,5) moving
            // down, the times are 4 and 6, and 4 is kept. Contacts beyond the edge's ends are left
            // to the end circles.
            for (const double side : {radius, -radius}) {
                const double t = (side - Dot(Minus(origin, a), normal)) / approach;
                const Point at{origin.x + dir.x * t, origin.y + dir.y * t};
                const double s = Dot(Minus(at, a), along);
                if (s >= 0.0 && s <= length) {
                    keep(t);
                }
            }
        }
    }
    return best;
}

// When a circle of `radius` moving along a unit `dir` first touches the polygon, if ever.
std::optional<double> TimeToTouch(const std::vector<Vector2>& corners, Point origin, Point dir,
                                  double radius) {
    if (Inside(corners, origin)) {
        return 0.0;
    }
    std::optional<double> best;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = ToPoint(corners[i]);
        const Point b = ToPoint(corners[(i + 1) % corners.size()]);
        // TimeToReach needs an origin farther than `radius` from the edge: from within an end
        // circle the entry root is negative and would be dropped.
        if (SqrDistanceToSegment(origin, a, b) <= radius * radius) {
            return 0.0;
        }
        const std::optional<double> t = TimeToReach(origin, dir, a, b, radius);
        if (t && (!best || *t < *best)) {
            best = t;
        }
    }
    return best;
}

}  // namespace

void PolygonCollisionQuery::AddShape(const Shape2DGeometry& shape, const ShapePose& pose,
                                     std::string name) {
    // The pose is kept beside the transformed corners so that a hit can hand back both the outline
    // and its transform.
    Collider collider{{}, &shape, pose, std::move(name)};
    for (const Vector2 local : shape.LocalPoints()) {
        collider.corners.push_back(pose.TransformPoint(local));
    }
    colliders.push_back(std::move(collider));
}

void PolygonCollisionQuery::AddObstacle(std::vector<Vector2> corners, std::string name) {
    colliders.push_back(Collider{std::move(corners), nullptr, ShapePose{}, std::move(name)});
}

RopeCastHit PolygonCollisionQuery::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                              float distance) const {
    // With a unit direction, the times from TimeToTouch are distances and can be compared with
    // `distance`; a touch at exactly that distance still counts.
    const Vector2 unit = direction.normalized();
    RopeCastHit result;
    double nearest = std::numeric_limits<double>::infinity();
    for (const Collider& collider : colliders) {
        const std::optional<double> t =
            TimeToTouch(collider.corners, ToPoint(origin), ToPoint(unit), radius);
        if (!t || *t > distance || *t >= nearest) {
            continue;
        }
        nearest = *t;
        result = RopeCastHit{true, collider.shape, collider.pose, collider.name};
    }
    return result;
}

bool PolygonCollisionQuery::RayCastHits(Vector2 origin, Vector2 direction, float distance) const {
    const Vector2 unit = direction.normalized();
    const Point start = ToPoint(origin);
    const Point end{start.x + unit.x * static_cast<double>(distance),
                    start.y + unit.y * static_cast<double>(distance)};
    const Point ray = Minus(end, start);
    for (const Collider& collider : colliders) {
        if (Inside(collider.corners, start)) {
            return true;
        }
        for (size_t i = 0; i < collider.corners.size(); ++i) {
            const Point a = ToPoint(collider.corners[i]);
            const Point edge =
                Minus(ToPoint(collider.corners[(i + 1) % collider.corners.size()]), a);
            const double denominator = Cross(ray, edge);
            // The edge is parallel to the ray, or one of them has no length. For a ray of zero
            // distance this skips all edges, which leaves the inside test to decide.
            if (denominator == 0.0) {
                continue;
            }
            // Solves start + t * ray = a + s * edge, both fractions running from 0 to 1 with the
            // ends included. For start (0,0), ray (4,0), a = (2,-1) and edge (0,2), the
            // denominator is 8 and t = s = 0.5.
            const double t = Cross(Minus(a, start), edge) / denominator;
            const double s = Cross(Minus(a, start), ray) / denominator;
            if (t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0) {
                return true;
            }
        }
    }
    return false;
}
