#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace stage {
namespace {

// Twice the signed area of the triangle abc, positive when it turns counter-clockwise; in double
// precision, so that the ear and crossing tests agree on nearly straight corners.
double Orient(Vector2 a, Vector2 b, Vector2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

double SignedArea(const std::vector<Vector2>& p) {
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice * 0.5;
}

// Drops repeated corners and corners that lie on the line through their neighbours (which also
// removes spikes that fold back on themselves: they enclose nothing).
void DropRedundantCorners(std::vector<Vector2>& p, float weldDistance) {
    const float straightTolerance = weldDistance * 0.2f;
    bool dropped = true;
    while (dropped && p.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3;) {
            const size_t n = p.size();
            const Vector2 prev = p[(i + n - 1) % n];
            const Vector2 cur = p[i];
            const Vector2 next = p[(i + 1) % n];
            const Vector2 chord = next - prev;
            const float chordLength = chord.magnitude();
            const bool repeated = (cur - next).sqrMagnitude() <= weldDistance * weldDistance;
            const bool straight =
                chordLength <= weldDistance ||
                std::fabs(Orient(prev, next, cur)) / chordLength <= straightTolerance;
            if (repeated || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            } else {
                ++i;
            }
        }
    }
}

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
           p.y <= std::fmax(a.y, b.y);
}

// Whether the closed segments ab and cd share a point.
bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double o1 = Orient(a, b, c);
    const double o2 = Orient(a, b, d);
    const double o3 = Orient(c, d, a);
    const double o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) {
        return true;
    }
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

// The first pair of edges that are not neighbours and still meet, if any.
bool FindCrossing(const std::vector<Vector2>& p, Vector2& where) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // the closing edge neighbours the first
            }
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                where = p[j];
                return true;
            }
        }
    }
    return false;
}

bool InsideOrOnTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

using Piece = std::vector<int>;  // corner indices, counter-clockwise

// Ear clipping: cuts off, one at a time, the fattest corner triangle that holds no other corner.
// Fat ears first keep slivers (which Box2D cannot take) out of the result.
bool Triangulate(const std::vector<Vector2>& p, std::vector<Piece>& triangles) {
    std::vector<int> left(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        left[i] = static_cast<int>(i);
    }
    while (left.size() > 3) {
        const size_t m = left.size();
        size_t best = m;
        double bestFatness = 0.0;
        for (size_t k = 0; k < m; ++k) {
            const Vector2 a = p[static_cast<size_t>(left[(k + m - 1) % m])];
            const Vector2 b = p[static_cast<size_t>(left[k])];
            const Vector2 c = p[static_cast<size_t>(left[(k + 1) % m])];
            const double turn = Orient(a, b, c);
            if (turn <= 0) {
                continue;  // reflex or straight: not an ear
            }
            bool empty = true;
            for (size_t o = 0; o < m && empty; ++o) {
                if (o != k && o != (k + m - 1) % m && o != (k + 1) % m) {
                    empty = !InsideOrOnTriangle(p[static_cast<size_t>(left[o])], a, b, c);
                }
            }
            if (!empty) {
                continue;
            }
            const double edges =
                (b - a).sqrMagnitude() + (c - b).sqrMagnitude() + (a - c).sqrMagnitude();
            const double fatness = turn / edges;
            if (fatness > bestFatness) {
                bestFatness = fatness;
                best = k;
            }
        }
        if (best == m) {
            return false;
        }
        triangles.push_back({left[(best + m - 1) % m], left[best], left[(best + 1) % m]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (Orient(p[static_cast<size_t>(left[0])], p[static_cast<size_t>(left[1])],
               p[static_cast<size_t>(left[2])]) > 0) {
        triangles.push_back(left);
    }
    return true;
}

// Joins two pieces across their shared edge when the result stays convex and small enough
// (Hertel-Mehlhorn): a triangulation has many more pieces than the shape needs.
bool TryMerge(const std::vector<Vector2>& p, const Piece& a, const Piece& b, Piece& merged) {
    if (a.size() + b.size() - 2 > static_cast<size_t>(ShapePiece::MaxCorners)) {
        return false;
    }
    for (size_t k = 0; k < a.size(); ++k) {
        const int u = a[k];
        const int v = a[(k + 1) % a.size()];
        for (size_t l = 0; l < b.size(); ++l) {
            if (b[l] != v || b[(l + 1) % b.size()] != u) {
                continue;
            }
            const Vector2 pu = p[static_cast<size_t>(u)];
            const Vector2 pv = p[static_cast<size_t>(v)];
            const Vector2 beforeU = p[static_cast<size_t>(a[(k + a.size() - 1) % a.size()])];
            const Vector2 afterU = p[static_cast<size_t>(b[(l + 2) % b.size()])];
            const Vector2 beforeV = p[static_cast<size_t>(b[(l + b.size() - 1) % b.size()])];
            const Vector2 afterV = p[static_cast<size_t>(a[(k + 2) % a.size()])];
            if (Orient(beforeU, pu, afterU) < 0 || Orient(beforeV, pv, afterV) < 0) {
                return false;
            }
            merged.clear();
            for (size_t i = 1; i <= a.size(); ++i) {
                merged.push_back(a[(k + i) % a.size()]);  // v ... u
            }
            for (size_t i = 2; i < b.size(); ++i) {
                merged.push_back(b[(l + i) % b.size()]);  // after u ... before v
            }
            return true;
        }
    }
    return false;
}

ShapePiece ToShapePiece(const std::vector<Vector2>& p, const Piece& piece) {
    ShapePiece shape;
    shape.kind = ShapePiece::Kind::Polygon;
    for (int index : piece) {
        shape.corners[static_cast<size_t>(shape.cornerCount++)] = p[static_cast<size_t>(index)];
    }
    return shape;
}

std::string Describe(Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return text;
}

}  // namespace

bool DecomposePolygon(std::span<const Vector2> outline, float weldDistance,
                      std::vector<ShapePiece>& pieces, std::string& error) {
    pieces.clear();
    for (Vector2 corner : outline) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            error = "a corner is not a finite number";
            return false;
        }
    }
    std::vector<Vector2> p(outline.begin(), outline.end());
    DropRedundantCorners(p, weldDistance);
    if (p.size() < 3) {
        error = "it needs at least 3 distinct corners that are not on one line";
        return false;
    }
    Vector2 crossing;
    if (FindCrossing(p, crossing)) {
        error = "its outline crosses itself near " + Describe(crossing);
        return false;
    }
    const double area = SignedArea(p);
    if (std::fabs(area) < 1e-6) {
        error = "it encloses no area";
        return false;
    }
    if (area < 0) {
        std::reverse(p.begin(), p.end());
    }

    std::vector<Piece> parts;
    if (!Triangulate(p, parts)) {
        error = "it could not be split into convex pieces";
        return false;
    }
    Piece merged;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (TryMerge(p, parts[i], parts[j], merged)) {
                parts[i] = merged;
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                j = i;  // the grown piece may now join pieces it passed before
            }
        }
    }
    for (const Piece& part : parts) {
        pieces.push_back(ToShapePiece(p, part));
    }
    return true;
}

}  // namespace stage
