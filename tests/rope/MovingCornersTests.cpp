#include <gtest/gtest.h>

#include <cmath>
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

// A box centred on its own origin, 2 halfX wide and 2 halfY high.
Shape2DGeometry Rect(float halfX, float halfY) {
    return Shape2DGeometry::Create(
               "rect", {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}},
               std::nullopt)
        .value();
}

// Whether some stretch of the rope runs through the inside of the rect at `pose` (its rim, a
// hair deep, excepted).
bool RopeRunsThrough(const RopeData& rope, Vector2 end, const ShapePose& pose, float halfX,
                     float halfY) {
    for (int k = 0; k < rope.PosCount(); ++k) {
        const Vector2 from = rope.GetPos(k);
        const Vector2 to = k + 1 < rope.PosCount() ? rope.GetPos(k + 1) : end;
        for (int i = 1; i < 100; ++i) {
            const Vector2 local = pose.InverseTransformPoint(Vector2::Lerp(from, to, i / 100.0f));
            if (std::abs(local.x) < halfX - 0.01f && std::abs(local.y) < halfY - 0.01f) {
                return true;
            }
        }
    }
    return false;
}

// A rope resting straight from (0, 0) to (10, 0) while a shape moves through it and back: the
// shape carries the rope round the corners that met it, on the side it pushed from, and lets go
// once it has gone back.
TEST(MovingCornersTests, AShapeMovingIntoARestingRopeWrapsItAndLetsGoWhenItGoesBack) {
    struct Case {
        const char* name;
        float halfX;
        float halfY;
        ShapePose (*poseAt)(float phase);  // phase 0 (clear of the rope) to 1 (through it)
        std::vector<int> wrappedAtFull;    // corner ids, anchor outwards: 0 bottom left, then
                                           // counter-clockwise
        Vector2 pushedFrom;                // the side the rope came from, seen from the shape
    };
    const Case cases[] = {
        {"a block rising through the rope",
         0.5f,
         0.5f,
         [](float phase) {
             return At({5, -1 + 2 * phase});
         },
         {3, 2},
         {0, 1}},
        {"a block sliding down onto the rope",
         0.5f,
         0.5f,
         [](float phase) {
             return At({5.2f, 1 - 2 * phase});
         },
         {0, 1},
         {0, -1}},
        {"a bar turning down into the rope",
         2.0f,
         0.2f,
         [](float phase) {
             return At({5, 1.2f}, 90 * phase);
         },
         {3, 0},
         {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shape2DGeometry rect = Rect(c.halfX, c.halfY);
        PlacedShape placed{&rect, c.poseAt(0)};
        placed.moving = true;
        const NodeList nodes = NodeList::CreateNodeList({&placed, 1});
        RopeData rope({0, 0}, nodes);
        RopeMover mover(rope, {10, 0}, nodes);

        const int steps = 50;
        for (int step = -steps; step <= steps; ++step) {
            const ShapePose pose = c.poseAt(1.0f - std::abs(step) / static_cast<float>(steps));
            nodes.PlaceMovingShape(0, pose);
            mover.FollowMovingCorners();
            ASSERT_FALSE(RopeRunsThrough(rope, mover.RopeNewEnd(), pose, c.halfX, c.halfY))
                << "step " << step;
            if (step == 0) {
                EXPECT_EQ(rope.RopeNodes(), c.wrappedAtFull);
                for (const int id : rope.RopeNodes()) {
                    EXPECT_GT(Vector2::Dot(nodes.GetNode(id).normals.back(), c.pushedFrom), 0.0f)
                        << "corner " << id;
                }
                EXPECT_TRUE(mover.MovedFlag());
            }
        }
        EXPECT_EQ(rope.NodeCount(), 0);
        for (int id = 0; id < nodes.Count(); ++id) {
            EXPECT_TRUE(nodes.GetNode(id).normals.empty()) << "corner " << id;
        }
    }
}

// A shape moving beside the rope, or carrying a corner the rope already wraps along with it,
// adds no wrap; a rope with no moving shape is left alone.
TEST(MovingCornersTests, AShapeThatMissesTheRopeOrCarriesItAddsNoWrap) {
    const Shape2DGeometry rect = Rect(0.5f, 0.5f);
    PlacedShape placed{&rect, At({12, -1})};  // beyond the free end
    placed.moving = true;
    const NodeList nodes = NodeList::CreateNodeList({&placed, 1});
    RopeData rope({0, 0}, nodes);
    RopeMover mover(rope, {10, 0}, nodes);
    for (float y = -1; y <= 1; y += 0.1f) {
        nodes.PlaceMovingShape(0, At({12, y}));
        mover.FollowMovingCorners();
    }
    EXPECT_EQ(rope.NodeCount(), 0);
    EXPECT_FALSE(mover.MovedFlag());

    // Wrapped on its top right corner by the hook, the rope rides up and down with it.
    PlacedShape under{&rect, At({5, -1})};
    under.moving = true;
    const NodeList underNodes = NodeList::CreateNodeList({&under, 1});
    RopeData carried({0, 5}, underNodes);
    RopeMover carrier(carried, {10, 5}, underNodes);
    carrier.MoveRope({6, -3});
    ASSERT_EQ(carried.RopeNodes(), std::vector<int>{2});
    for (int step = 0; step <= 40; ++step) {
        const float y = -1.0f + 0.5f * std::sin(static_cast<float>(step) * 0.3f);
        underNodes.PlaceMovingShape(0, At({5, y}));
        carrier.FollowMovingCorners();
        ASSERT_EQ(carried.RopeNodes(), std::vector<int>{2}) << "at " << y;
    }

    const Shape2DGeometry still = Rect(0.5f, 0.5f);
    const PlacedShape stillPlaced{&still, At({5, 0})};  // straight through the rope
    const NodeList stillNodes = NodeList::CreateNodeList({&stillPlaced, 1});
    RopeData stillRope({0, 0}, stillNodes);
    RopeMover stillMover(stillRope, {10, 0}, stillNodes);
    stillMover.FollowMovingCorners();
    EXPECT_EQ(stillRope.NodeCount(), 0);
    EXPECT_FALSE(stillMover.MovedFlag());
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
