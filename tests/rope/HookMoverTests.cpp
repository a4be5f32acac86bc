/*
 * Moves a hook by finger input or directly, and checks where it ends, which corners its rope wraps
 * and how it is turned. A move is cut into short steps, and each one is cast against a
 * RopeCollisionQuery before the hook advances. OpenGround answers that nothing is in the way and
 * records the casts, which exposes the steps themselves. HookAtABlock uses real polygons, so a
 * step can slide round a shape or be stopped.
 */
#include "rope/HookMover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "rope/NodeList.h"
#include "rope/PolygonCollisionQuery.h"
#include "rope/RopeModel.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

namespace {

// Open ground that remembers every step the hook tried.
class OpenGround final : public RopeCollisionQuery {
public:
    RopeCastHit CircleCast(Vector2 origin, float radius, Vector2, float distance) const override {
        casts.push_back({origin, distance});
        EXPECT_FLOAT_EQ(radius, 0.1f);
        return {};
    }
    bool RayCastHits(Vector2, Vector2, float) const override { return false; }

    struct Cast {
        Vector2 origin;
        float distance;
    };
    // Mutable because CircleCast is const in the interface but has to record its calls.
    mutable std::vector<Cast> casts;
};

struct OpenHook {
    OpenHook() : rope(0.2f, 0.0f), hook(rope, ground, {0, 0}, 0.0f) {
        hook.SetupRope({0, -5}, {0, 0});
    }
    // The ground and the rope are declared before the hook because its constructor takes both.
    OpenGround ground;
    RopeModel rope;
    HookMover hook;
};

// The reach ends at 1.2, which itself no longer grabs. A new hook is built for each distance,
// since a grab would carry over into the next case.
TEST(HookMoverTests, AFingerGrabsTheHookOnlyWithinReach) {
    const struct {
        float distance;
        bool grabbed;
    } cases[] = {{1.1f, true}, {1.2f, false}, {1.3f, false}};
    for (const auto& c : cases) {
        OpenHook open;
        const bool dragging = open.hook.HandleInput(true, {c.distance, 0});
        EXPECT_EQ(dragging, c.grabbed) << c.distance;
        EXPECT_EQ(open.hook.MoveRopeByInput(), c.grabbed) << c.distance;
        EXPECT_TRUE(open.hook.HookPosition().Equals(c.grabbed ? Vector2(c.distance, 0) : Vector2()))
            << c.distance;
    }
}

// The reach counts only when the finger goes down. The last touch is 3 away from the hook, which
// stayed at (6, 0), so it starts no new drag.
TEST(HookMoverTests, AGrabHoldsUntilTheFingerLifts) {
    OpenHook open;
    open.hook.HandleInput(true, {1, 0});
    EXPECT_TRUE(open.hook.HandleInput(true, {6, 0}));  // far outside the reach, still dragged
    EXPECT_TRUE(open.hook.HookPosition().Equals({6, 0}));
    EXPECT_FALSE(open.hook.HandleInput(false, {6, 0}));
    EXPECT_FALSE(open.hook.MoveRopeByInput());
    EXPECT_FALSE(open.hook.HandleInput(true, {9, 0}));  // down again away from the hook
    EXPECT_TRUE(open.hook.HookPosition().Equals({6, 0}));
}

// The last step takes what is left: 0.6 gives 0.25 + 0.25 + 0.1, while 1.0 divides evenly and must
// not add an empty fifth cast. Each cast starts where the one before it ended.
TEST(HookMoverTests, TheHookMovesInStepsOfAQuarter) {
    const struct {
        float drag;
        std::vector<float> steps;
    } cases[] = {
        {1.0f, {0.25f, 0.25f, 0.25f, 0.25f}},
        {0.6f, {0.25f, 0.25f, 0.1f}},
        {0.2f, {0.2f}},
    };
    for (const auto& c : cases) {
        OpenHook open;
        open.hook.MoveRope({0, c.drag});
        ASSERT_EQ(open.ground.casts.size(), c.steps.size()) << c.drag;
        for (size_t k = 0; k < c.steps.size(); ++k) {
            EXPECT_NEAR(open.ground.casts[k].distance, c.steps[k], 1e-6f) << c.drag;
            EXPECT_NEAR(open.ground.casts[k].origin.y, 0.25f * k, 1e-6f) << c.drag;
        }
        EXPECT_NEAR(open.hook.HookPosition().y, c.drag, 1e-6f);
        EXPECT_TRUE(open.hook.OldRopePos().Equals(open.hook.HookPosition()));
    }
}

// Turning the up axis (0, 1) by 90 degrees counter-clockwise gives (-1, 0), the direction from (5,
// -5) to the anchor.
TEST(HookMoverTests, TheHooksUpAxisPointsBackAlongTheRope) {
    OpenHook open;  // anchored at (0, -5)
    open.hook.MoveRope({0.2f, 0});
    open.hook.MoveRope({5, -5});
    EXPECT_FLOAT_EQ(open.hook.HookAngle(), 90.0f);  // the anchor lies straight to the left
}

// A block from (-1, -1) to (1, 1) (corners 0..3 counter-clockwise from the lower left) between
// the hook below it and the finger above it; the rope is tied far below.
struct HookAtABlock : testing::Test {
    // The block goes into both the node list, which supplies the corners to wrap, and the world,
    // which reports collisions. Both use the default pose, so the two agree and the local points
    // can be read as world positions.
    HookAtABlock()
        : block(Shape2DGeometry::Create("block", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, std::nullopt)
                    .value()),
          rope(0.2f, 0.0f),
          hook(rope, world, {0, 0}, 0.0f) {
        const PlacedShape placed[] = {{&block, ShapePose{}}};
        rope.SetNodeList(NodeList::CreateNodeList(placed));
        world.AddShape(block, ShapePose{}, "block");
    }

    Shape2DGeometry block;
    PolygonCollisionQuery world;
    RopeModel rope;
    HookMover hook;
};

// From x = -0.5 to x = -0.1 the way round the left takes 0.5 + 0.9 = 1.4 sideways, against 1.5 +
// 1.1 = 2.6 round the right. The wrapped corners are listed from the anchor outwards, so the lower
// one comes first.
TEST_F(HookAtABlock, AStepIntoAShapeSlidesAroundItAlongTheCheaperSide) {
    const struct {
        float fromX;
        float toX;
        std::vector<int> wrapped;  // the corners of the side taken
    } cases[] = {
        {-0.5f, -0.1f, {0, 3}},  // the left side is cheaper
        {0.5f, 0.1f, {1, 2}},    // the right side is cheaper
    };
    for (const auto& c : cases) {
        // Starts a new rope, so the corners wrapped in the previous case are gone.
        hook.SetupRope({0, -10}, {c.fromX, -1.5f});
        EXPECT_TRUE(hook.MoveRopeStep({c.fromX, -1.5f}, {c.toX, 1.5f}));
        EXPECT_NEAR(hook.HookPosition().x, c.toX, 1e-5f);
        EXPECT_NEAR(hook.HookPosition().y, 1.25f, 1e-5f);  // a quarter off the top
        EXPECT_EQ(rope.Data()->RopeNodes(), c.wrapped);
        // The hook's up axis points to the last wrapped corner.
        const float radians = hook.HookAngle() * stage::Mathf::Deg2Rad;
        const Vector2 up(-std::sin(radians), std::cos(radians));
        const Vector2 toCorner =
            (block.LocalPoints()[c.wrapped.back()] - hook.HookPosition()).normalized();
        EXPECT_NEAR(up.x, toCorner.x, 1e-5f);
        EXPECT_NEAR(up.y, toCorner.y, 1e-5f);
    }
}

TEST_F(HookAtABlock, ASlideThatWouldCrossAShapeStopsTheHook) {
    // A wall just left of the block cuts the left-hand slide.
    const Shape2DGeometry wall =
        Shape2DGeometry::Create(
            "wall", {{-1.3f, -0.5f}, {-1.1f, -0.5f}, {-1.1f, 0.5f}, {-1.3f, 0.5f}}, std::nullopt)
            .value();
    // The wall joins the world but not the node list: it can block the slide but offers no corners
    // to wrap. The step then fails as a whole, without trying the right side, and leaves hook and
    // rope as they were.
    world.AddShape(wall, ShapePose{}, "wall");
    hook.SetupRope({0, -10}, {-0.5f, -1.5f});
    EXPECT_FALSE(hook.MoveRopeStep({-0.5f, -1.5f}, {-0.1f, 1.5f}));
    EXPECT_TRUE(hook.HookPosition().Equals({-0.5f, -1.5f}));
    EXPECT_EQ(rope.Data()->NodeCount(), 0);
}

TEST_F(HookAtABlock, AColliderWithoutAShapeStopsTheHookAndIsNamed) {
    // The hook climbs from -2 to -1.75 and -1.5. The next step would end at -1.25, inside the
    // crate, which starts at -1.3, so the move ends there and the name is logged once.
    world.AddObstacle({{-2, -1.3f}, {2, -1.3f}, {2, -1.2f}, {-2, -1.2f}}, "crate");
    hook.SetupRope({0, -10}, {0, -2});
    std::vector<std::string> lines;
    stage::Log::SetQuiet(true);
    const int listener = stage::Log::AddListener(
        [&lines](stage::LogLevel, std::string_view line) { lines.emplace_back(line); });
    hook.MoveRope({0, 0});
    // The listener holds a reference to the local lines, so it has to go before the test returns.
    stage::Log::RemoveListener(listener);
    stage::Log::SetQuiet(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"crate"}));
    EXPECT_NEAR(hook.HookPosition().y, -1.5f, 1e-5f);  // two free steps, then the crate
    EXPECT_TRUE(hook.OldRopePos().Equals(hook.HookPosition()));
}

}  // namespace
