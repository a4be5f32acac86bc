#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/math/Quaternion.h"
#include "rope/NodeList.h"
#include "rope/RopeData.h"
#include "rope/RopeMover.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

namespace {

Shape2DGeometry Box(Vector2 centre, float half) {
    const float l = centre.x - half;
    const float r = centre.x + half;
    const float b = centre.y - half;
    const float t = centre.y + half;
    return Shape2DGeometry::Create("box", {{l, b}, {r, b}, {r, t}, {l, t}}, std::nullopt).value();
}

ShapePose At(Vector2 position, float degrees = 0.0f) {
    ShapePose pose;
    pose.position = stage::Vector3(position);
    pose.rotation = stage::Quaternion::Euler(0, 0, degrees);
    return pose;
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(MovingCornersTests, AMovingShapesCornersNeverMergeWithAStillCorner) {
    const Shape2DGeometry still = Box({0, 0}, 1);
    const Shape2DGeometry rider = Box({2, 0}, 1);  // shares two corners with `still`
    PlacedShape moving{&rider, ShapePose{}};
    moving.moving = true;
    const PlacedShape shapes[] = {{&still, ShapePose{}}, moving};
    const NodeList list = NodeList::CreateNodeList(shapes);
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(list.MovingShapeCount(), 1);

    list.PlaceMovingShape(0, At({0, 5}));
    ExpectNear(list.GetNode(4).pos, {1, 4});   // the rider's first corner went up with it
    ExpectNear(list.GetNode(1).pos, {1, -1});  // the still box's corner stayed
}

// A rope wrapped round a corner keeps it as the shape moves and turns, and lets go of it on the
// side it came from once the hook swings back.
TEST(MovingCornersTests, ARopeWrappedRoundAMovingAndTurningShapeFollowsItsCorner) {
    const Shape2DGeometry box = Box({0, 0}, 1);
    PlacedShape placed{&box, At({3, 0})};
    placed.moving = true;
    const NodeList nodes = NodeList::CreateNodeList({&placed, 1});
    RopeData rope({0, 2}, nodes);
    RopeMover mover(rope, {6, 2}, nodes);

    mover.MoveRope({6, -2});  // down past the box's top right corner (4, 1)
    ASSERT_EQ(rope.NodeCount(), 1);
    ExpectNear(rope.GetPos(1), {4, 1});

    nodes.PlaceMovingShape(0, At({3, 1}));
    ExpectNear(rope.GetPos(1), {4, 2});

    // A turn about the box's centre carries the corner round with it, and its normals too.
    nodes.PlaceMovingShape(0, At({3, 1}, 20));
    const Vector2 turned(0.597672f, 1.281713f);  // (1, 1) turned by 20 degrees
    ExpectNear(rope.GetPos(1), Vector2(3, 1) + turned);
    const Node& corner = *rope.LastNode();
    ExpectNear(corner.surfaceNormal, turned.normalized());
    ASSERT_EQ(corner.normals.size(), 1u);

    // Swinging the hook back up lets go of the corner on the side the rope came from.
    for (float y = -2.0f; y <= 6.0f; y += 0.25f) {
        mover.MoveRope({6, y});
    }
    EXPECT_EQ(rope.NodeCount(), 0);
}

// The corner index leaves moving corners out and tries them beside it: every answer is still the
// scan's, wherever the moving shapes have gone.
TEST(MovingCornersTests, TheIndexGivesTheScansAnswerWithMovingShapes) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-15.0f, 15.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    int found = 0;
    for (int level = 0; level < 20; ++level) {
        std::vector<Shape2DGeometry> boxes;
        for (int k = 0; k < 30; ++k) {
            boxes.push_back(Box({std::round(coordinate(rng)), std::round(coordinate(rng))}, 0.5f));
        }
        std::vector<PlacedShape> placed;
        for (size_t k = 0; k < boxes.size(); ++k) {
            placed.push_back({&boxes[k], ShapePose{}, k % 10 == 0});
        }
        const NodeList nodes = NodeList::CreateNodeList(placed);
        ASSERT_TRUE(nodes.HasCornerIndex());
        ASSERT_EQ(nodes.MovingShapeCount(), 3);
        for (int q = 0; q < 200; ++q) {
            if (q % 20 == 0) {
                for (int m = 0; m < nodes.MovingShapeCount(); ++m) {
                    nodes.PlaceMovingShape(m, At({coordinate(rng), coordinate(rng)}, angle(rng)));
                }
            }
            const Vector2 pivot(coordinate(rng), coordinate(rng));
            const Vector2 oldEnd(coordinate(rng), coordinate(rng));
            const Vector2 newEnd(coordinate(rng), coordinate(rng));
            const int scan = nodes.ScanNodesInsideTriangle(pivot, oldEnd, newEnd, -1);
            ASSERT_EQ(nodes.GetNodesInsideTriangle(pivot, oldEnd, newEnd, -1), scan)
                << "level " << level << ", sweep " << q;
            found += scan >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(found, 400);
}

}  // namespace
