/*
 * Checks a polygon, gives it corner normals and plans slides around its outline. Create, which
 * runs Fault first, is the way in past the private constructor, so the walks can count on three or
 * more corners with one normal each. GetInputPath takes both world points into local space, finds
 * the nearest edge of each, prices the walk both ways with GetPathLength and builds the chosen one
 * before returning it to world space. Pricing and building share WalkCorners, so both visit the
 * same corners. GetPathLength fills a scratch member although it is const, so calls on one
 * geometry must not run at the same time.
 */
#include "rope/Shape2DGeometry.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "rope/MorMath.h"

using stage::Vector2;
using stage::Vector3;

namespace {

// Walks the corners from an outline point's edge towards the destination's edge, one direction,
// and hands each corner index to `append`. Increasing walks start at the edge's second corner and
// stop at the destination edge's second corner; decreasing ones run from the first corner down to
// the destination edge's first corner. Both therefore end one corner beyond the destination's
// edge, which the callers drop again.
template <typename Append>
void WalkCorners(int n, int currentP1, int currentP2, int destinationP1, int destinationP2,
                 bool increase, Append&& append) {
    // With n = 4, a start on edge 0-1 and a destination on edge 2-3, the increasing walk appends
    // 1, 2, 3 and the decreasing one 0, 3, 2; dropping the last leaves 1, 2 or 0, 3. When both
    // points share an edge, each walk appends a single corner, which is dropped too. The
    // destination indices must lie in 0 to n - 1, or the loops never end.
    if (increase) {
        append(currentP2);
        while (currentP2 != destinationP2) {
            currentP2 = (currentP2 + 1) % n;
            append(currentP2);
        }
        return;
    }
    while (true) {
        append(currentP1);
        if (currentP1 == destinationP1) {
            return;
        }
        currentP1 = currentP1 == 0 ? n - 1 : currentP1 - 1;
    }
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Twice the signed area, in double so that the winding of thin shapes is read right.
double TwiceSignedArea(std::span<const Vector2> points) {
    // Sums the cross product of each corner with the next. The square (0,0), (1,0), (1,1), (0,1)
    // gives 0 + 1 + 1 + 0 = 2; listed the other way round it gives -2, so the sign tells the
    // winding.
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

bool EnclosesArea(std::span<const Vector2> points) {
    Vector2 low = points[0];
    Vector2 high = points[0];
    for (const Vector2 p : points) {
        low = Vector2::Min(low, p);
        high = Vector2::Max(high, p);
    }
    // The limit grows with the square of the extent, so the verdict does not depend on the shape's
    // size: at 10 units across, twice the area must exceed 0.00001. Corners that all coincide have
    // no extent and fail first. As the area is signed, an outline crossing itself into two equal,
    // opposite loops also counts as enclosing none.
    const double extent = std::max(high.x - low.x, high.y - low.y);
    return extent > 0.0 && std::fabs(TwiceSignedArea(points)) > 1e-7 * extent * extent;
}

}  // namespace

std::string Shape2DGeometry::Fault(std::span<const Vector2> localPoints,
                                   const std::optional<std::vector<Vector2>>& normals) {
    const size_t n = localPoints.size();
    if (n < 3) {
        return "it has " + std::to_string(n) + " corners, and a shape needs at least three";
    }
    // Done ahead of the area test, which a NaN or infinite corner would also fail, but with a
    // misleading reason.
    for (size_t i = 0; i < n; ++i) {
        if (!IsFinite(localPoints[i])) {
            return "corner " + std::to_string(i) + " is not a finite point";
        }
    }
    // Area matters here because computed normals take their outward side from the winding.
    // Authored normals are checked for count and finiteness, not for length or direction.
    if (!normals) {
        if (!EnclosesArea(localPoints)) {
            return "its corners enclose no area, so no outward normals exist";
        }
        return {};
    }
    if (normals->size() != n) {
        return "it has " + std::to_string(n) + " corners but " + std::to_string(normals->size()) +
               " normals";
    }
    for (size_t i = 0; i < n; ++i) {
        if (!IsFinite((*normals)[i])) {
            return "normal " + std::to_string(i) + " is not finite";
        }
    }
    return {};
}

std::optional<Shape2DGeometry> Shape2DGeometry::Create(
    std::string_view owner, std::vector<Vector2> localPoints,
    std::optional<std::vector<Vector2>> normals) {
    if (const std::string fault = Fault(localPoints, normals); !fault.empty()) {
        stage::Log::Error("Shape2D \"" + std::string(owner) + "\" refused: " + fault);
        return std::nullopt;
    }
    // The normals are worked out while localPoints still holds the corners; the next statement
    // moves them away.
    std::vector<Vector2> cornerNormals =
        normals ? std::move(*normals) : ComputeNormals(localPoints);
    return Shape2DGeometry(std::move(localPoints), std::move(cornerNormals));
}

std::vector<Vector2> Shape2DGeometry::ComputeNormals(std::span<const Vector2> localPoints) {
    const size_t n = localPoints.size();
    STAGE_ASSERT(n >= 3, "a shape has at least three corners");
    // Outward is to the right of a counter-clockwise outline and to the left of a clockwise one.
    const bool counterClockwise = TwiceSignedArea(localPoints) > 0.0;
    const auto outward = [counterClockwise](Vector2 edge) {
        // Turns the edge a quarter turn clockwise: the bottom edge (1, 0) of a counter-clockwise
        // square gives (0, -1), pointing down and out.
        const Vector2 right(edge.y, -edge.x);
        return (counterClockwise ? right : -right).normalized();
    };
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 incoming = localPoints[i] - localPoints[(i + n - 1) % n];
        const Vector2 outgoing = localPoints[(i + 1) % n] - localPoints[i];
        // At corner (1, 0) of the counter-clockwise unit square the edge normals are (0, -1) and
        // (1, 0), so the corner normal is about (0.71, -0.71).
        Vector2 normal = (outward(incoming) + outward(outgoing)).normalized();
        // A spike folds back on itself: its tip points on along the incoming edge.
        if (normal.Equals(Vector2::zero())) {
            normal = incoming.normalized();
        }
        normals[i] = normal;
    }
    return normals;
}

Shape2DGeometry::Shape2DGeometry(std::vector<Vector2> points, std::vector<Vector2> cornerNormals)
    : localPoints(std::move(points)), normals(std::move(cornerNormals)) {}

Vector2 Shape2DGeometry::GetClosestPointOnSurface(Vector2 pos, int& closestP1,
                                                  int& closestP2) const {
    // The indices stay -1 if no edge beats the starting distance, as with a NaN position, whose
    // comparisons are all false. GetInputPath relies on this to give up.
    closestP1 = -1;
    closestP2 = -1;
    float bestSqrDistance = std::numeric_limits<float>::max();
    Vector2 closest = Vector2::zero();
    const int n = static_cast<int>(localPoints.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vector2 c = MorMath::GetClosestPointOnLineSegment(
                              Vector3(pos), Vector3(localPoints[i]), Vector3(localPoints[j]))
                              .xy();
        const float sqrDistance = (c - pos).sqrMagnitude();
        if (sqrDistance < bestSqrDistance) {
            bestSqrDistance = sqrDistance;
            closest = c;
            closestP1 = i;
            closestP2 = j;
        }
    }
    return closest;
}

float Shape2DGeometry::GetPathLength(Vector2 currentClosest, Vector2 destinationClosest,
                                     int currentClosestP1, int currentClosestP2,
                                     int destinationClosestP1, int destinationClosestP2,
                                     bool increase) const {
    const int n = static_cast<int>(localPoints.size());
    STAGE_ASSERT(currentClosestP1 >= 0 && currentClosestP1 < n && currentClosestP2 >= 0 &&
                     currentClosestP2 < n && destinationClosestP1 >= 0 &&
                     destinationClosestP1 < n && destinationClosestP2 >= 0 &&
                     destinationClosestP2 < n,
                 "outline walks start and end at corners of the shape");
    pathTemp.clear();
    pathTemp.push_back(currentClosest);
    WalkCorners(n, currentClosestP1, currentClosestP2, destinationClosestP1, destinationClosestP2,
                increase, [this](int k) { pathTemp.push_back(localPoints[k]); });
    // Replaces the one corner too many with the real destination. The walk appends at least one
    // corner, so currentClosest is never the point removed.
    pathTemp.pop_back();
    pathTemp.push_back(destinationClosest);
    float cost = 0.0f;
    for (size_t k = 0; k + 1 < pathTemp.size(); ++k) {
        // Squaring favours routes cut into short pieces: one piece of 4 units costs 16, while
        // three pieces of 2 units cost 12 although they are longer in total.
        cost += (pathTemp[k + 1] - pathTemp[k]).sqrMagnitude();
    }
    return cost;
}

void Shape2DGeometry::GetInputPath(Vector2 currentPos, Vector2 destination,
                                   std::vector<Vector2>& path, const ShapePose& pose) const {
    const Vector2 localCurrent = pose.InverseTransformPoint(currentPos);
    const Vector2 localDestination = pose.InverseTransformPoint(destination);
    int currentP1 = -1;
    int currentP2 = -1;
    int destinationP1 = -1;
    int destinationP2 = -1;
    const Vector2 currentClosest = GetClosestPointOnSurface(localCurrent, currentP1, currentP2);
    const Vector2 destinationClosest =
        GetClosestPointOnSurface(localDestination, destinationP1, destinationP2);
    // A position no edge is measurably near (not finite, or a pose that cannot be inverted) gives
    // no slide at all rather than a walk from a corner that does not exist.
    if (currentP1 < 0 || destinationP1 < 0) {
        return;
    }
    const float increasingCost = GetPathLength(currentClosest, destinationClosest, currentP1,
                                               currentP2, destinationP1, destinationP2, true);
    const float decreasingCost = GetPathLength(currentClosest, destinationClosest, currentP1,
                                               currentP2, destinationP1, destinationP2, false);

    // The path may already hold world points from earlier; only entries from this index on are
    // local and get transformed at the end.
    const size_t first = path.size();
    path.push_back(currentClosest + EdgeNormal(currentP1, currentP2) * SlideOffset);
    // Equal costs take the decreasing walk. On a shared edge the costs are always equal, and
    // either walk leaves just the two offset end points. The offset is added before the pose is
    // applied, so it scales with the shape: at a scale of 2 the slide runs 0.5 world units off.
    WalkCorners(static_cast<int>(localPoints.size()), currentP1, currentP2, destinationP1,
                destinationP2, increasingCost < decreasingCost,
                [&](int k) { path.push_back(localPoints[k] + normals[k] * SlideOffset); });
    path.pop_back();
    path.push_back(destinationClosest + EdgeNormal(destinationP1, destinationP2) * SlideOffset);
    for (size_t k = first; k < path.size(); ++k) {
        path[k] = pose.TransformPoint(path[k]);
    }
}

// Blends the edge's two corner normals instead of taking the perpendicular. On a square's bottom
// edge the sideways parts cancel and give (0, -1); where the two corners turn by different amounts
// the result leans to one side.
Vector2 Shape2DGeometry::EdgeNormal(int p1, int p2) const {
    return (normals[p1] + normals[p2]).normalized();
}
