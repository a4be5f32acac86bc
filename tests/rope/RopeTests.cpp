/*
 * Draws ropes in a physics world and checks both results of a redraw: the recorded path and the
 * positions handed to the line renderer. MakeRope builds the rope, its line and its corner list
 * but does not tie it, so a test that needs a path calls SetupRope first and then
 * UpdateLineRenderer, which records it. Shapes have to stand in the world before MakeRope, since
 * the corner list is built there. The fixture's line pointer belongs to the rope made last.
 */
#include "rope/Rope.h"

#include <gtest/gtest.h>

#include <vector>

#include "rope/RopeWorldTest.h"

using stage::Vector2;
using stage::Vector3;

namespace {

class RopeTests : public RopeWorldTest {
protected:
    Rope& MakeRope() {
        stage::Object& object = stage::Object::Create("Rope");
        line = &object.AddComponent<stage::LineRenderer>();
        Rope& made = object.AddComponent<Rope>();
        made.SetLineRenderer(line);
        made.SetLook(RopeWidth, 0.5f);
        made.SetNodeList(CreateLevelNodeList());
        return made;
    }

    std::vector<Vector2> Path(const Rope& r) {
        // PathLength gives the size up front, because GetRopePath is handed a vector that already
        // has room, plus the index to start writing at.
        std::vector<Vector2> path(static_cast<size_t>(r.PathLength()));
        r.GetRopePath(path, 0);
        return path;
    }

    stage::LineRenderer* line = nullptr;
};

TEST_F(RopeTests, BeforeTheFirstSetupARedrawRecordsNothingAndKeepsTheLine) {
    Rope& made = MakeRope();
    // Three positions set by hand, so a redraw that touched the line would show up as another
    // count.
    line->SetPositions({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    made.UpdateLineRenderer({0, 0}, {0, 0});
    EXPECT_EQ(made.PathLength(), 0);
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(RopeTests, AStraightRopeHasAPathOfTwoPointsAndALineOfSixteen) {
    Rope& made = MakeRope();
    made.SetupRope({0, 0}, {0, -4});
    // The bezier point on the straight piece keeps the curve straight.
    made.UpdateLineRenderer({0, -4}, {0, -2});

    const std::vector<Vector2> expected = {{0, 0}, {0, -4}};
    EXPECT_EQ(Path(made), expected);
    // The anchor takes one position and the curve to the end takes 15 more. A wrapped corner adds
    // one, which gives the 17 in the corner test.
    ASSERT_EQ(line->positionCount(), 16);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0.5f));
    EXPECT_EQ(line->GetPosition(15), Vector3(0, -4, 0.5f));
    for (int i = 1; i < 16; ++i) {
        EXPECT_EQ(line->GetPosition(i).x, 0.0f) << i;
        EXPECT_LT(line->GetPosition(i).y, line->GetPosition(i - 1).y) << i;
    }
    EXPECT_EQ(line->startWidth, RopeWidth);
    EXPECT_EQ(line->endWidth, RopeWidth);

    // Copied behind what the caller already holds.
    std::vector<Vector2> buffer(3, Vector2(9, 9));
    // Start index 1 leaves entry 0 at (9, 9), and the two path points fill entries 1 and 2.
    made.GetRopePath(buffer, 1);
    EXPECT_EQ(buffer, (std::vector<Vector2>{{9, 9}, {0, 0}, {0, -4}}));
}

TEST_F(RopeTests, AWrappedCornerIsRecordedPushedOutByHalfTheRopeWidth) {
    BoxShape("Rock", {0, 0}, {1, 1});
    Rope& made = MakeRope();
    // At x = -1 this rope passes at y = 2, clear of the corner (-1, 1). A straight line to the
    // later end (-2, -3) would be at x = -0.67 when y = 1, inside the rock, so the corner has to
    // catch it.
    made.SetupRope({0, 3}, {-3, 0});
    // Swinging the end down past the rock's top left corner wraps it and nothing else.
    made.ropeMover()->MoveRope({-2, -3});
    made.UpdateLineRenderer({-2, -3}, {-2, -2.5f});

    const std::vector<Vector2> path = Path(made);
    ASSERT_EQ(path.size(), 3u);
    // 0.2 * 0.5 * 0.7071 is about 0.0707 along each axis, so the corner (-1, 1) is recorded near
    // (-1.0707, 1.0707).
    const float offset = RopeWidth * 0.5f * 0.70710677f;
    EXPECT_NEAR(path[1].x, -1.0f - offset, 1e-6f);
    EXPECT_NEAR(path[1].y, 1.0f + offset, 1e-6f);
    EXPECT_EQ(path[2], Vector2(-2, -3));
    ASSERT_EQ(line->positionCount(), 17);
    EXPECT_EQ(line->GetPosition(1), Vector3(path[1], 0.5f));
    EXPECT_EQ(line->GetPosition(16), Vector3(-2, -3, 0.5f));
}

}  // namespace
