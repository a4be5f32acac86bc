/*
 * Checks the rope's plane geometry helpers against small tables of hand-computed answers. The
 * tables concentrate on borders and degenerate input, such as points on an edge, flat triangles
 * and lines of no length, where a sign test or a division could go wrong.
 */
#include "rope/GameMath.h"

#include <gtest/gtest.h>

using stage::Vector2;

namespace {

struct ContainsCase {
    const char* name;
    Vector2 a;
    Vector2 b;
    Vector2 c;
    Vector2 point;
    bool inside;
};

const ContainsCase kContainsCases[] = {
    {"interior", {0, 0}, {4, 0}, {0, 4}, {1, 1}, true},
    {"on a leg", {0, 0}, {4, 0}, {0, 4}, {2, 0}, true},
    {"on the long side", {0, 0}, {4, 0}, {0, 4}, {2, 2}, true},
    {"on a corner", {0, 0}, {4, 0}, {0, 4}, {4, 0}, true},
    {"just beyond the long side", {0, 0}, {4, 0}, {0, 4}, {2.001f, 2}, false},
    {"beside a leg", {0, 0}, {4, 0}, {0, 4}, {-0.1f, 1}, false},
    {"behind a corner on a side's line", {0, 0}, {4, 0}, {0, 4}, {-1, 0}, false},
    {"thin but not degenerate", {0, 0}, {1, 0}, {0, 0.0002f}, {0.25f, 0.00005f}, true},
    {"degenerate holds nothing", {0, 0}, {1, 0}, {0, 0.00005f}, {0.25f, 0.00001f}, false},
    {"flat holds not even its corner", {0, 0}, {1, 0}, {2, 0}, {1, 0}, false},
};

TEST(GameMathTests, TriangleContainsInBothWindings) {
    for (const ContainsCase& c : kContainsCases) {
        EXPECT_EQ(GameMath::DoesTriangleContains(c.a, c.b, c.c, c.point), c.inside) << c.name;
        // Swapping the last two corners reverses the sign of the area, which must not change the
        // answer.
        EXPECT_EQ(GameMath::DoesTriangleContains(c.a, c.c, c.b, c.point), c.inside)
            << c.name << " (other winding)";
    }
}

struct AngleCase {
    Vector2 lineEnd;
    Vector2 point;
    float degrees;
};

TEST(GameMathTests, AngleBetweenLineAndPoint) {
    const AngleCase cases[] = {
        {{1, 0}, {0, 3}, 90.0f}, {{1, 0}, {-2, 0}, 180.0f},
        {{1, 0}, {5, 0}, 0.0f},  {{1, 0}, {0, 0}, 0.0f},  // the point on the line's start
        {{0, 0}, {1, 1}, 0.0f},                           // a line of no length
    };
    for (const AngleCase& c : cases) {
        EXPECT_FLOAT_EQ(GameMath::AngleBetweenLineAndPoint({0, 0}, c.lineEnd, c.point), c.degrees);
    }
}

struct NormalCase {
    const char* name;
    Vector2 lineP2;
    Vector2 sideP;
    Vector2 expected;
};

// The lines start at (0, 0). With the side point on the line neither normal points away from it,
// so the direction (2, 0) turned a quarter counter-clockwise decides: (0, 1).
TEST(GameMathTests, NormalPointsAwayFromTheSide) {
    const NormalCase cases[] = {
        {"side above", {2, 0}, {1, 1}, {0, -1}},
        {"side below", {2, 0}, {1, -1}, {0, 1}},
        {"side on the line: counter-clockwise", {2, 0}, {7, 0}, {0, 1}},
        {"a line of no length", {0, 0}, {1, 1}, {0, 0}},
    };
    for (const NormalCase& c : cases) {
        EXPECT_TRUE(GameMath::GetNormal({0, 0}, c.lineP2, c.sideP).Equals(c.expected)) << c.name;
    }
}

// The sign of the dot product decides: -0.8 flips the normal, while 0 and 0.8 leave it as it is.
TEST(GameMathTests, FixNormalTurnsOnlyAgainstTheSurface) {
    EXPECT_TRUE(GameMath::FixNormal({0, 1}, {0.6f, -0.8f}).Equals({0, -1}));
    EXPECT_TRUE(GameMath::FixNormal({0, 1}, {1, 0}).Equals({0, 1}));
    EXPECT_TRUE(GameMath::FixNormal({0, 1}, {0.6f, 0.8f}).Equals({0, 1}));
}

}  // namespace
