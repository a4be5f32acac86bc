/*
 * Checks that DecomposePolygon cuts an outline into convex pieces that cover it exactly, and that
 * it refuses outlines that enclose no proper solid. The pieces are compared with independent
 * geometry written here: a point-in-outline test, a distance to the outline and signed areas. One
 * test repeats the comparison through a PolygonCollider2D that is moved, turned and scaled. Points
 * very close to an edge are left out, since rounding could put them on either side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTest.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/PolygonDecomposition.h"

namespace {

using stage::ShapePiece;
using stage::Vector2;
using Outline = std::vector<Vector2>;

// Crossing-number test, the reference the pieces must agree with.
bool InsideOutline(const Outline& outline, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[j];
        // An edge counts only if its ends lie on different sides of the height p.y. That skips
        // level edges, so the division by b.y - a.y cannot be by zero, and a corner shared by two
        // edges is not counted twice on a crossing.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceToOutline(const Outline& outline, Vector2 p) {
    float best = 1e9f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        const Vector2 ab = b - a;
        const float t = stage::Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.sqrMagnitude());
        // An edge between two equal corners makes the division above 0 / 0. std::fmin passes over
        // a NaN, so such an edge cannot spoil the best distance found so far.
        best = std::fmin(best, (a + ab * t - p).magnitude());
    }
    return best;
}

// Holds for convex pieces with counter-clockwise corners: the point must not be to the right of an
// edge. A point exactly on an edge gives 0 and counts as inside.
bool InsidePiece(const ShapePiece& piece, Vector2 p) {
    for (int i = 0; i < piece.cornerCount; ++i) {
        const Vector2 a = piece.corners[static_cast<size_t>(i)];
        const Vector2 b = piece.corners[static_cast<size_t>((i + 1) % piece.cornerCount)];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) {
            return false;
        }
    }
    return true;
}

// Shoelace sum, positive for counter-clockwise corners. A piece wound the other way would lower
// the total and fail the area check.
float Area(const ShapePiece& piece) {
    float twice = 0;
    for (int i = 0; i < piece.cornerCount; ++i) {
        const Vector2 a = piece.corners[static_cast<size_t>(i)];
        const Vector2 b = piece.corners[static_cast<size_t>((i + 1) % piece.cornerCount)];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Corners alternate between the two radii, starting with a tip at (outer, 0). Five points give ten
// corners, 36 degrees apart.
Outline Star(int points, float outer, float inner) {
    Outline star;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = stage::Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        star.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return star;
}

Outline Circle(int corners, float radius) {
    Outline circle;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            2 * stage::Mathf::PI * static_cast<float>(i) / static_cast<float>(corners);
        circle.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return circle;
}

struct Shape {
    const char* name;
    Outline outline;
    // An upper limit, not the exact count, so a better decomposition still passes.
    size_t mostPieces;
};

std::vector<Shape> Shapes() {
    Outline clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    Outline comb = {{0, 0}, {5, 0}, {5, 2}};
    // Goes from right to left because the outline has just come up the right side. Each round cuts
    // a notch down to y = 0.5, the first from x = 4.8 to 4.2, which keeps the whole outline
    // counter-clockwise.
    for (int tooth = 4; tooth >= 0; --tooth) {
        const float x = static_cast<float>(tooth);
        comb.insert(comb.end(), {{x + 0.8f, 2}, {x + 0.8f, 0.5f}, {x + 0.2f, 0.5f}, {x + 0.2f, 2}});
    }
    comb.push_back({0, 2});
    return {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L, clockwise", clockwiseL, 2},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
        {"five-pointed star", Star(5, 2, 0.8f), 6},
        {"comb", comb, 12},
        {"dodecagon", Circle(12, 1.5f), 2},
        {"repeated and straight corners",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2.0004f}, {0, 2}, {0, 1}},
         1},
        {"thin wedge", {{0, 0}, {6, 0.05f}, {6, 0.1f}, {3, 0.06f}, {0, 0.2f}}, 3},
    };
}

class PolygonDecompositionTest : public PhysicsTest {};

TEST_F(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverExactlyThePolygon) {
    for (const Shape& shape : Shapes()) {
        std::vector<ShapePiece> pieces;
        std::string error;
        ASSERT_TRUE(stage::DecomposePolygon(shape.outline, 0.0025f, pieces, error))
            << shape.name << ": " << error;
        EXPECT_LE(pieces.size(), shape.mostPieces) << shape.name;
        float area = 0;
        for (const ShapePiece& piece : pieces) {
            EXPECT_GE(piece.cornerCount, 3);
            EXPECT_LE(piece.cornerCount, ShapePiece::MaxCorners);
            for (int i = 0; i < piece.cornerCount; ++i) {
                const Vector2 a = piece.corners[static_cast<size_t>(i)];
                const Vector2 b = piece.corners[static_cast<size_t>((i + 1) % piece.cornerCount)];
                const Vector2 c = piece.corners[static_cast<size_t>((i + 2) % piece.cornerCount)];
                // The cross product of two edges in a row is negative for a right turn. The small
                // allowance lets straight corners and rounding through.
                EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-6f)
                    << shape.name << ": a piece is not convex";
            }
            area += Area(piece);
        }
        float outlineArea = 0;
        for (size_t i = 0; i < shape.outline.size(); ++i) {
            const Vector2 a = shape.outline[i];
            const Vector2 b = shape.outline[(i + 1) % shape.outline.size()];
            outlineArea += (a.x * b.y - b.x * a.y) / 2;
        }
        // Overlapping pieces would make the sum too large, which the point test below cannot
        // notice. The outline's own area is signed, -3 for the clockwise L, hence the absolute
        // value.
        EXPECT_NEAR(area, std::fabs(outlineArea), 1e-3f) << shape.name;
        // Point by point over a grid, away from the outline itself.
        int checked = 0;
        for (float x = -3; x <= 6; x += 0.037f) {
            for (float y = -3; y <= 4; y += 0.029f) {
                const Vector2 p(x, y);
                if (DistanceToOutline(shape.outline, p) < 1e-3f) {
                    continue;
                }
                bool inPieces = false;
                for (const ShapePiece& piece : pieces) {
                    inPieces = inPieces || InsidePiece(piece, p);
                }
                ASSERT_EQ(inPieces, InsideOutline(shape.outline, p))
                    << shape.name << " at (" << x << ", " << y << ")";
                ++checked;
            }
        }
        // Guards against a grid on which nearly all points were skipped, which would pass without
        // proving anything.
        EXPECT_GT(checked, 1000);
    }
}

// The same, through the physics world: a concave collider answers point queries as its outline.
TEST_F(PolygonDecompositionTest, AConcaveColliderAnswersQueriesLikeItsOutline) {
    const Outline star = Star(5, 2, 0.8f);
    // Scaled by 1.5, the tips reach 3 from the centre at (1, 1), so the star lies within -2 to 4
    // and the grid from -3 to 5 surrounds it.
    auto& polygon = Place("star", {1, 1}, 30).AddComponent<stage::PolygonCollider2D>();
    polygon.SetPoints(star);
    polygon.transform().SetLocalScale({1.5f, 1.5f, 1});
    for (float x = -3; x <= 5; x += 0.13f) {
        for (float y = -3; y <= 5; y += 0.11f) {
            // The outline is in the collider's local space, so the world point is taken back there
            // before the two answers are compared.
            const Vector2 local = polygon.transform().InverseTransformPoint({x, y, 0}).xy();
            if (DistanceToOutline(star, local) < 2e-3f) {
                continue;
            }
            ASSERT_EQ(stage::Physics2D::OverlapPoint({x, y}) != nullptr, InsideOutline(star, local))
                << "(" << x << ", " << y << ")";
        }
    }
    // A ray along the star's axis enters at the tip of the first point it meets.
    const auto hit = stage::Physics2D::Raycast({1, 1}, {1, 0});  // starts inside
    EXPECT_EQ(hit.fraction, 0.0f);
}

TEST_F(PolygonDecompositionTest, OutlinesThatCannotBeSolidsAreRefusedWithTheReason) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Outline outline;
        const char* reason;
    };
    // In "all one corner" the last point is only 0.001 from the others, within the 0.0025 passed
    // below, so it does not count as distinct. "figure eight" merely touches itself, passing (1,
    // 1) twice, and is refused for the same reason as a real crossing.
    const Case cases[] = {
        {"nothing", {}, "at least 3 distinct corners"},
        {"two corners", {{0, 0}, {1, 1}}, "at least 3 distinct corners"},
        {"one line", {{0, 0}, {1, 0}, {3, 0}, {2, 0}}, "at least 3 distinct corners"},
        {"all one corner", {{1, 1}, {1, 1}, {1.001f, 1}}, "at least 3 distinct corners"},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
        {"figure eight",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
         "crosses itself"},
        {"not a number", {{0, 0}, {1, nan}, {1, 1}}, "not a finite number"},
    };
    for (const Case& c : cases) {
        std::vector<ShapePiece> pieces;
        std::string error;
        EXPECT_FALSE(stage::DecomposePolygon(c.outline, 0.0025f, pieces, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // A refusal must leave the caller's list empty, with no pieces from a half-finished
        // attempt.
        EXPECT_TRUE(pieces.empty());
    }
}

}  // namespace
