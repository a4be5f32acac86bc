/*
 * Checks the outline geometry on its own, without scene or physics world: the nearest surface
 * point, the cost of going round either side, the offset path between two positions, the corner
 * normals and the refusal of bad outlines. GetInputPath builds on the others: it moves both
 * positions onto the surface, picks the side whose squared lengths sum lower and pushes the points
 * 0.25 outward along the normals. The small outlines made by Square and SplitBottom keep the
 * expected numbers easy to work out by hand. An edge has the index of its first corner, and the
 * last edge runs back to corner 0.
 */
#include "rope/Shape2DGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/math/Quaternion.h"

using stage::Vector2;

namespace {

Shape2DGeometry Shape(std::vector<Vector2> points) {
    // Passing no normals has them computed. Calling value() on a refused outline throws, so a
    // mistake in a test's own points fails that test at once.
    return Shape2DGeometry::Create("test", std::move(points), std::nullopt).value();
}

// Corners 0..3 counter-clockwise.
Shape2DGeometry Square() {
    return Shape({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

struct ClosestCase {
    const char* name;
    Vector2 pos;
    Vector2 expected;
    int p1;
    int p2;
};

TEST(Shape2DGeometryTests, ClosestPointOnSurfaceTakesTheLowerEdgeOnATie) {
    // The centre (1, 1) is at distance 1 from all four edges and gets edge 0. Position (-1, -1) is
    // nearest to corner 0, where edges 0 and 3 meet, and again the lower index is reported. Edge 3
    // is reported as corners 3 and 0, showing the wrap at the end.
    const ClosestCase cases[] = {
        {"below edge 0", {1, -1}, {1, 0}, 0, 1},
        {"the centre is equally near all four edges", {1, 1}, {1, 0}, 0, 1},
        {"beyond corner 2, shared by edges 1 and 2", {3, 3}, {2, 2}, 1, 2},
        {"beyond corner 0, shared by edges 0 and 3", {-1, -1}, {0, 0}, 0, 1},
        {"left of edge 3", {-1, 1}, {0, 1}, 3, 0},
    };
    const Shape2DGeometry square = Square();
    for (const ClosestCase& c : cases) {
        // -7 is no corner index, so an output that was left unwritten fails the comparison below.
        int p1 = -7;
        int p2 = -7;
        EXPECT_TRUE(square.GetClosestPointOnSurface(c.pos, p1, p2).Equals(c.expected)) << c.name;
        EXPECT_EQ(p1, c.p1) << c.name;
        EXPECT_EQ(p2, c.p2) << c.name;
    }
}

// Corner 1 splits the bottom edge. From under the bottom to over the top, the increasing side
// (via corners 1, 2, 3) is longer (5.5 against 4.5) but cheaper in squared lengths (8.25 against
// 10.25): the squares decide.
Shape2DGeometry SplitBottom() {
    return Shape({{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}});
}

TEST(Shape2DGeometryTests, PathCostsAreSumsOfSquaredLengths) {
    const Shape2DGeometry shape = SplitBottom();
    const Vector2 from(0.5f, 0);
    const Vector2 to(3, 1);
    // Increasing, through corners 1, 2 and 3: 1.5² + 2² + 1² + 1² = 8.25. Decreasing, through
    // corners 0 and 4: 0.5² + 1² + 3² = 10.25.
    EXPECT_FLOAT_EQ(shape.GetPathLength(from, to, 0, 1, 3, 4, true), 8.25f);
    EXPECT_FLOAT_EQ(shape.GetPathLength(from, to, 0, 1, 3, 4, false), 10.25f);
}

TEST(Shape2DGeometryTests, InputPathTakesTheSideCheaperInSquares) {
    const Shape2DGeometry shape = SplitBottom();
    std::vector<Vector2> path;
    // The positions lie off the shape and are first moved to (0.5, 0) on edge 0 and (3, 1) on edge
    // 3, the same two surface points as in the cost test.
    shape.GetInputPath({0.5f, -1}, {3, 2}, path, ShapePose{});
    const std::vector<Vector2>& n = shape.Normals();
    // An end point is pushed along the sum of its edge's two corner normals, not along the edge's
    // perpendicular. Corner 0's normal leans left and corner 1's points straight down, so the
    // start moves down and slightly left. At the other end the normals of corners 3 and 4 lean
    // equally to opposite sides, which leaves straight up and gives (3, 1.25).
    const std::vector<Vector2> expected = {
        Vector2(0.5f, 0) + (n[0] + n[1]).normalized() * 0.25f,  // edge normal, made unit
        Vector2(2, 0) + n[1] * 0.25f,
        Vector2(4, 0) + n[2] * 0.25f,
        Vector2(4, 1) + n[3] * 0.25f,
        Vector2(3, 1.25f),
    };
    ASSERT_EQ(path.size(), expected.size());
    for (size_t k = 0; k < path.size(); ++k) {
        ExpectNear(path[k], expected[k], "point " + std::to_string(k));
    }
}

TEST(Shape2DGeometryTests, EqualCostsAroundASquareGoTheDecreasingWay) {
    const Shape2DGeometry square = Square();
    // Either way round is 1² + 2² + 1² = 6, an exact tie.
    EXPECT_FLOAT_EQ(square.GetPathLength({1, 0}, {1, 2}, 0, 1, 2, 3, true), 6.0f);
    EXPECT_FLOAT_EQ(square.GetPathLength({1, 0}, {1, 2}, 0, 1, 2, 3, false), 6.0f);
    std::vector<Vector2> path = {{9, 9}};  // appended to, not cleared
    square.GetInputPath({1, -1}, {1, 3}, path, ShapePose{});
    const std::vector<Vector2>& n = square.Normals();
    // The decreasing way from edge 0 to edge 2 passes corner 0, then corner 3. Corner 0 is the
    // origin, so its point is just the offset.
    const std::vector<Vector2> expected = {
        {9, 9}, {1, -0.25f}, n[0] * 0.25f, Vector2(0, 2) + n[3] * 0.25f, {1, 2.25f}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t k = 0; k < path.size(); ++k) {
        ExpectNear(path[k], expected[k], "point " + std::to_string(k));
    }
}

TEST(Shape2DGeometryTests, OneEdgeGivesJustTheTwoOffsetEnds) {
    std::vector<Vector2> path;
    // Both positions drop onto the bottom edge, at x = 0.5 and x = 1.5. No corner lies between
    // them, and the depth of -3 makes no difference to the offset.
    Square().GetInputPath({0.5f, -1}, {1.5f, -3}, path, ShapePose{});
    ASSERT_EQ(path.size(), 2u);
    ExpectNear(path[0], {0.5f, -0.25f}, "start");
    ExpectNear(path[1], {1.5f, -0.25f}, "end");
}

TEST(Shape2DGeometryTests, APositionNoEdgeIsNearGivesNoPath) {
    std::vector<Vector2> path;
    // Comparisons with NaN are false, so no edge can win as the nearest one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Square().GetInputPath({nan, 0}, {1, 3}, path, ShapePose{});
    EXPECT_TRUE(path.empty());
}

TEST(Shape2DGeometryTests, InputPathFollowsAMovedRotatedScaledShape) {
    const Shape2DGeometry shape = SplitBottom();
    ShapePose pose;
    // Scale is applied first, then rotation, then position: (0.5, -1) becomes (1, -2), then (2,
    // 1), then (12, 6).
    pose.position = {10, 5, 0};
    pose.rotation = stage::Quaternion::Euler(0, 0, 90);
    pose.scale = {2, 2, 1};
    std::vector<Vector2> local;
    shape.GetInputPath({0.5f, -1}, {3, 2}, local, ShapePose{});
    std::vector<Vector2> world;
    shape.GetInputPath(pose.TransformPoint({0.5f, -1}), pose.TransformPoint({3, 2}), world, pose);
    ASSERT_EQ(world.size(), local.size());
    for (size_t k = 0; k < world.size(); ++k) {
        // The whole local path is put through the pose, offsets included, so the 0.25 gap measures
        // 0.5 in the world at scale 2.
        ExpectNear(world[k], pose.TransformPoint(local[k]), "point " + std::to_string(k));
    }
}

struct NormalsCase {
    const char* name;
    std::vector<Vector2> points;
    int corner;
    Vector2 expected;
};

TEST(Shape2DGeometryTests, ComputedNormalsAreUnitAndOutward) {
    const float h = 0.70710678f;
    // The two squares hold the same corners in opposite order and must agree at corner 0. At the
    // inner corner of the L outward means into the notch, up and to the right, although that is
    // towards the middle of its bounding box.
    const NormalsCase cases[] = {
        {"counter-clockwise square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0, {-h, -h}},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 0, {-h, -h}},
        {"corner in the middle of an edge", {{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}}, 1, {0, -1}},
        {"inner corner of an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, {h, h}},
    };
    for (const NormalsCase& c : cases) {
        const std::vector<Vector2> normals = Shape2DGeometry::ComputeNormals(c.points);
        ExpectNear(normals[c.corner], c.expected, c.name);
        for (const Vector2 normal : normals) {
            EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-6f) << c.name;
        }
    }
}

TEST(Shape2DGeometryTests, AuthoredNormalsAreKeptAsAuthored) {
    // Two of these are not unit length, (0, -3) and (0.5, 0.5), so normalizing them on the way in
    // would be noticed.
    const std::vector<Vector2> authored = {{0, -3}, {1, 0}, {0.5f, 0.5f}};
    const auto shape = Shape2DGeometry::Create("rock", {{0, 0}, {1, 0}, {0, 1}}, authored);
    ASSERT_TRUE(shape.has_value());
    ASSERT_EQ(shape->Normals().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(shape->Normals()[k].Equals(authored[k]));
    }
}

struct RefusalCase {
    const char* name;
    std::vector<Vector2> points;
    std::optional<std::vector<Vector2>> normals;
    const char* reason;
};

TEST(Shape2DGeometryTests, BadShapesAreRefusedWithTheirName) {
    const float inf = std::numeric_limits<float>::infinity();
    // An empty list of normals is not the same as none: it counts as authored and fails the count
    // check, while nullopt asks for computed ones. The three corners on one line have a valid
    // count but no inside, so outward cannot be decided.
    const RefusalCase cases[] = {
        {"no corners", {}, std::nullopt, "0 corners"},
        {"two corners", {{0, 0}, {1, 0}}, std::nullopt, "2 corners"},
        {"too few normals",
         {{0, 0}, {1, 0}, {0, 1}},
         std::vector<Vector2>{{0, -1}, {1, 0}},
         "3 corners but 2 normals"},
        {"normals left empty",
         {{0, 0}, {1, 0}, {0, 1}},
         std::vector<Vector2>{},
         "3 corners but 0 normals"},
        {"a corner at infinity", {{0, 0}, {inf, 0}, {0, 1}}, std::nullopt, "corner 1"},
        {"no area to find outward in", {{0, 0}, {1, 0}, {2, 0}}, std::nullopt, "no area"},
    };
    stage::Log::SetQuiet(true);
    for (const RefusalCase& c : cases) {
        std::vector<std::string> errors;
        // The listener still receives lines while the log is quiet. It keeps only errors, and its
        // vector is local to this case.
        const int listener =
            stage::Log::AddListener([&errors](stage::LogLevel level, std::string_view line) {
                if (level == stage::LogLevel::Error) {
                    errors.emplace_back(line);
                }
            });
        EXPECT_FALSE(Shape2DGeometry::Create("rock_7", c.points, c.normals).has_value()) << c.name;
        // Removed before the assertions, because a failing ASSERT leaves the function and the
        // listener refers to a vector that ends with this pass.
        stage::Log::RemoveListener(listener);
        // One error for each refusal, so a bad outline is not reported a second time by a later
        // check.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find("rock_7"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    stage::Log::SetQuiet(false);
}

}  // namespace
