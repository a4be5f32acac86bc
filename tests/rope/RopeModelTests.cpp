/*
 * Checks the path and the drawn line that a rope model makes from its anchor, wrapped corners and
 * hook. SetNodeList supplies the corners before SetupRope ties the rope, and the mover that wraps
 * them is used after that. UpdateLineRenderer then records the path, read back with GetRopePath,
 * and fills the caller's line, whose last stretch is a curve bent by the bezier point.
 */
#include "rope/RopeModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "rope/NodeList.h"
#include "rope/RopeMover.h"

using stage::Vector2;
using stage::Vector3;

namespace {

TEST(RopeModelTests, AStraightRopeHasAPathOfTwoAndALineOfSixteen) {
    RopeModel rope(0.2f, -1.0f);
    rope.SetupRope({0, 0}, {3, 0});
    std::vector<Vector3> line;
    ASSERT_TRUE(rope.UpdateLineRenderer({3, 0}, {1.5f, -1}, line));
    ASSERT_EQ(rope.PathLength(), 2);
    std::vector<Vector2> path(2);
    rope.GetRopePath(path, 0);
    EXPECT_TRUE(path[0].Equals({0, 0}));
    EXPECT_TRUE(path[1].Equals({3, 0}));
    // The curve from the last bend to the hook takes 16 points, its start included; with no corner
    // wrapped, that is the whole line.
    ASSERT_EQ(line.size(), 16u);
    EXPECT_TRUE(line.front().Equals({0, 0, -1}));
    EXPECT_TRUE(line.back().Equals({3, 0, -1}));  // the curve ends exactly at the hook
    for (const Vector3 point : line) {
        EXPECT_EQ(point.z, -1.0f);
    }
}

TEST(RopeModelTests, ABezierPointOnTheLineKeepsTheCurveStraight) {
    RopeModel rope(0.2f, 0.0f);
    rope.SetupRope({0, 0}, {3, 3});
    std::vector<Vector3> line;
    rope.UpdateLineRenderer({3, 3}, {1, 1}, line);
    for (const Vector3 point : line) {
        EXPECT_NEAR(point.x, point.y, 1e-5f);
    }
}

TEST(RopeModelTests, WrappedCornersArePushedOutByHalfTheWidth) {
    NodeList nodes;
    const Vector2 corner[] = {{2, 0}};
    const Vector2 normal[] = {{0, -1}};
    nodes.AddPolygon(corner, normal);
    RopeModel rope(0.2f, 0.0f);
    rope.SetNodeList(nodes);
    rope.SetupRope({0, 0}, {4, -1});
    // The rope swings up from (4, -1) and catches the corner at (2, 0). Half the width of 0.2
    // along the normal (0, -1) then puts the path at (2, -0.1).
    rope.Mover()->MoveRope({4, 1});
    std::vector<Vector3> line;
    rope.UpdateLineRenderer({4, 1}, {4, 0}, line);
    ASSERT_EQ(rope.PathLength(), 3);
    // Filled with (7, 7) to show that GetRopePath writes from index 2 on and leaves the slot
    // before it alone.
    std::vector<Vector2> path(5, Vector2(7, 7));
    rope.GetRopePath(path, 2);
    EXPECT_TRUE(path[1].Equals({7, 7}));
    EXPECT_TRUE(path[2].Equals({0, 0}));
    EXPECT_TRUE(path[3].Equals({2, -0.1f}));
    EXPECT_TRUE(path[4].Equals({4, 1}));
    // One wrapped corner adds one point: the anchor, then 16 curve points from the corner to the
    // hook.
    ASSERT_EQ(line.size(), 17u);
    EXPECT_TRUE(line[1].Equals({2, -0.1f, 0}));
    EXPECT_TRUE(line[16].Equals({4, 1, 0}));
}

// Every set-up, not only the first, makes a rope whose ride must be built afresh.
TEST(RopeModelTests, EverySetupCountsAsAMove) {
    RopeModel rope(0.2f, -1.0f);
    // The first pass ends by clearing the flag, so the second sees it set only if SetupRope raises
    // it again.
    for (int setup = 0; setup < 2; ++setup) {
        rope.SetupRope({0, 0}, {3, static_cast<float>(setup)});
        ASSERT_NE(rope.Mover(), nullptr);
        EXPECT_TRUE(rope.Mover()->MovedFlag()) << "set-up " << setup;
        rope.Mover()->SetMovedFlag(false);  // the ride was built
    }
}

TEST(RopeModelTests, BeforeTheFirstSetupARedrawRecordsNothing) {
    RopeModel rope(0.2f, 0.0f);
    // This point must survive, because a redraw that returns false leaves the caller's line as it
    // was.
    std::vector<Vector3> line = {{1, 2, 3}};
    EXPECT_FALSE(rope.UpdateLineRenderer({3, 0}, {1, 0}, line));
    EXPECT_EQ(rope.PathLength(), 0);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_TRUE(line[0].Equals({1, 2, 3}));
}

TEST(RopeModelTests, CalculateBezier) {
    const Vector3 p1(0, 0), p2(1, 2), p3(3, 2), p4(4, 0);
    EXPECT_TRUE(RopeModel::CalculateBezier(p1, p2, p3, p4, 0).Equals({0, 0}));
    EXPECT_TRUE(RopeModel::CalculateBezier(p1, p2, p3, p4, 1).Equals({4, 0}));
    // Halfway, the weights are 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 + 6 +
    // 6 + 0) / 8 = 1.5.
    EXPECT_TRUE(RopeModel::CalculateBezier(p1, p2, p3, p4, 0.5f).Equals({2, 1.5f}));
}

}  // namespace

// A redraw reuses the last curve only while everything it was drawn from stays the same: each
// redraw must match a fresh model's drawing of the same rope.
TEST(RopeModelTests, ARedrawMatchesAFreshDrawingAfterAnyChange) {
    NodeList nodes;
    const Vector2 corner[] = {{2, 0}};
    const Vector2 normal[] = {{0, -1}};
    nodes.AddPolygon(corner, normal);
    struct Redraw {
        const char* name;
        Vector2 hook;
        Vector2 bend;
        float z;
        bool wrap;
    };
    // The second entry repeats the first, and the next three change one input each; the last moves
    // the hook and wraps the corner too. A reuse check that missed such a change would keep a
    // stale curve.
    const Redraw redraws[] = {
        {"first", {4, -1}, {3, -1}, 0.0f, false},  {"same again", {4, -1}, {3, -1}, 0.0f, false},
        {"hook", {4, -2}, {3, -1}, 0.0f, false},   {"bend", {4, -2}, {3, -2}, 0.0f, false},
        {"depth", {4, -2}, {3, -2}, -1.0f, false}, {"wrapped", {4, 1}, {3, -2}, -1.0f, true},
    };
    RopeModel rope(0.2f, 0.0f);
    rope.SetNodeList(nodes);
    rope.SetupRope({0, 0}, {4, -1});
    std::vector<Vector3> line;
    for (const Redraw& redraw : redraws) {
        SCOPED_TRACE(redraw.name);
        RopeModel fresh(0.2f, redraw.z);
        fresh.SetNodeList(nodes.Copy());
        fresh.SetupRope({0, 0}, {4, -1});
        if (redraw.wrap) {
            // The redraws before this one did not move the mover, so both ropes swing from (4, -1)
            // here.
            rope.Mover()->MoveRope(redraw.hook);
            fresh.Mover()->MoveRope(redraw.hook);
        }
        rope.SetLook(0.2f, redraw.z);
        std::vector<Vector3> expected;
        fresh.UpdateLineRenderer(redraw.hook, redraw.bend, expected);
        rope.UpdateLineRenderer(redraw.hook, redraw.bend, line);
        ASSERT_EQ(line.size(), expected.size());
        for (size_t i = 0; i < line.size(); ++i) {
            // Exact equality without a tolerance: a reused curve has to match the fresh one to the
            // last digit.
            EXPECT_TRUE(line[i].x == expected[i].x && line[i].y == expected[i].y &&
                        line[i].z == expected[i].z)
                << i;
        }
    }
}
