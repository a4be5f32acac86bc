/*
 * Drives a hook and its rope through touches and moves in a small physics world and checks where
 * the hook ends up. HandleInput takes the finger's state and position, drags a grabbed hook and
 * reports the grab through its bool argument, while MoveRope and MoveRopeStep move the hook
 * directly past the shapes a test has placed. The last tests load a JSON scene instead, to check
 * the sprites, material and body it refers to. Rope, player and shapes live in the engine's shared
 * world, which is reset before a test builds a second set.
 */
#include "rope/Player.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Rigidbody2D.h"
#include "rope/RopeWorldTest.h"

using stage::Vector2;

namespace {

constexpr Vector2 Anchor{0, 5};

class PlayerTests : public RopeWorldTest {
protected:
    static void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    }
};

struct GrabCase {
    float distance;
    bool grabs;
};

TEST_F(PlayerTests, AFingerGrabsTheHookOnlyStrictlyWithinItsRadius) {
    // The grab radius is 1.2, and a finger at exactly that distance is refused.
    const GrabCase cases[] = {{1.1f, true}, {1.2f, false}, {1.3f, false}};
    for (const GrabCase& c : cases) {
        stage::Engine::Reset();
        Player& player = RopeAndPlayer(Anchor, {0, 0});
        // Starts as the opposite of the expected answer, so HandleInput has to write the flag in
        // both directions to pass.
        bool insideRadius = !c.grabs;
        player.HandleInput({true, {-c.distance, 0}}, insideRadius);
        EXPECT_EQ(insideRadius, c.grabs) << c.distance;
        EXPECT_EQ(player.MoveRopeByInput(), c.grabs) << c.distance;
        ExpectNear(player.HookPosition(), c.grabs ? Vector2(-c.distance, 0) : Vector2(0, 0),
                   std::to_string(c.distance));
    }
}

TEST_F(PlayerTests, AGrabbedHookFollowsTheFingerAnywhereUntilItLifts) {
    Player& player = RopeAndPlayer(Anchor, {0, 0});
    bool insideRadius = false;
    player.HandleInput({true, {-1, 0}}, insideRadius);
    player.HandleInput({true, {-4, 0}}, insideRadius);  // 3 units in one step, far outside
    EXPECT_TRUE(insideRadius);
    ExpectNear(player.HookPosition(), {-4, 0});

    player.HandleInput({false, {-4, 0}}, insideRadius);
    EXPECT_FALSE(insideRadius);
    EXPECT_FALSE(player.MoveRopeByInput());
    // The hook stayed at (-4, 0), about 4.2 units from this touch, so the earlier grab must not
    // carry over.
    player.HandleInput({true, {-1, 3}}, insideRadius);  // down again, away from the hook
    EXPECT_FALSE(insideRadius);
    ExpectNear(player.HookPosition(), {-4, 0});
}

TEST_F(PlayerTests, AStepIntoAShapeSlidesOverItQuarterUnitOffTheOutline) {
    // The last pair is half the size: the rock covers x from 2 to 4 and y from -1 to 1, so the
    // step below starts and ends a quarter unit beside it.
    BoxShape("Rock", {3, 0}, {1, 1});
    Player& player = RopeAndPlayer(Anchor, {1.75f, 0});
    // Both ways round cost the same, so the hook goes the decreasing way: over the top.
    EXPECT_TRUE(player.MoveRopeStep({1.75f, 0}, {4.25f, 0}));
    ExpectNear(player.HookPosition(), {4.25f, 0});
    // Coming down the far side, the rope caught the rock's top right corner, and the hook's
    // up axis points back along the rope to it.
    const RopeData& data = *rope->ropeData();
    // A straight line from (0, 5) to (4.25, 0) would pass x = 4 at about y = 0.29, inside the
    // rock, so the rope has to bend at (4, 1). Position 0 is the anchor, which makes the corner
    // position 1.
    ASSERT_EQ(data.NodeCount(), 1);
    ExpectNear(data.GetPos(1), {4, 1});
    const Vector2 up = player.hookTransform().up().xy();
    ExpectNear(up, (Vector2(4, 1) - Vector2(4.25f, 0)).normalized());
}

TEST_F(PlayerTests, AHookWhoseSlidePathCrossesAShapeStopsInFrontOfIt) {
    BoxShape("Rock", {3, 0}, {1, 1});
    // The lid covers y from 1.1 to 1.5, and the slide over the rock would run at 1.25, a quarter
    // unit above its top.
    BoxShape("Lid", {3, 1.3f}, {1.5f, 0.2f});  // lies across the way over the top
    Player& player = RopeAndPlayer(Anchor, {1.75f, 0});
    EXPECT_FALSE(player.MoveRopeStep({1.75f, 0}, {4.25f, 0}));
    // A step that fails leaves the hook at its starting point, with no part of the slide done.
    ExpectNear(player.HookPosition(), {1.75f, 0});
}

TEST_F(PlayerTests, AColliderWithoutAShapeStopsTheHookAndIsNamedInTheLog) {
    // Box takes the full size where BoxShape takes half, so this crate spans x from -2.5 to -1.5.
    Box("Crate", {-2, 0}, {1, 1}, 0, stage::Layers::NameToLayer("Shape2D"));
    Player& player = RopeAndPlayer(Anchor, {0, 0});
    player.MoveRope({-3, 0});
    // Steps of 0.25 until the hook's circle of 0.1 would touch the crate's face at x = -1.5.
    ExpectNear(player.HookPosition(), {-1.25f, 0});
    EXPECT_TRUE(Logged("Crate"));
    // The next move starts from where the hook stopped.
    player.MoveRope({-1.25f, 2});
    ExpectNear(player.HookPosition(), {-1.25f, 2});
}

// A rope and hook as a level places them, with the state pictures and the bezier point's body.
constexpr const char* HookScene = R"({"objects": [
    {"id": "rope", "name": "Rope", "components": [
        {"type": "LineRenderer"},
        {"type": "Rope", "lineRenderer": "rope", "ropeWidth": 0.2}]},
    {"id": "hook", "name": "Hook", "components": [
        {"type": "SpriteRenderer"},
        {"type": "Player", "rope": "rope", "hookSpriteRenderer": "hook",
         "bezierPointTransform": "bezier", "bezierPointAttachedBody": "bezier",
         "ropeMaterial": {"mainTexture": "rope-authored.svg"}, "shapeMask": ["Shape2D"],
         "ropeCanMoveSprite": "rope-move.svg", "ropeCanMoveAndSendSprite": "rope-send.svg",
         "ropeStoppedSprite": "rope-stopped.svg", "ropeIndicatorCanMoveSprite": "hook-move.svg",
         "ropeIndicatorCanMoveAndSendSprite": "hook-send.svg",
         "ropeIndicatorStoppedSprite": "hook-stopped.svg"}]},
    {"id": "bezier", "name": "Bezier", "components": [{"type": "Rigidbody2D", "bodyType": 1}]}
]})";

struct StateCase {
    RopeState state;
    const char* hookSprite;
    const char* ropeTexture;
};

TEST_F(PlayerTests, TheRopeStateShowsOnTheHookAndTheRopesOwnMaterial) {
    ASSERT_TRUE(LoadScene(HookScene));
    RunFrames(1);
    Player& player = *stage::World::FindObjectOfType<Player>();
    const auto* line = player.rope()->lineRenderer();
    // Compared by address: the line has to draw with the player's own material, or the textures
    // set by SetRopeState would not show on the rope.
    ASSERT_EQ(line->sharedMaterial().get(), &player.RopeMaterial());
    EXPECT_EQ(player.RopeMaterial().mainTexture().path(), "rope-authored.svg");

    // Temp has no pictures of its own and shows the stopped ones.
    const StateCase cases[] = {
        {RopeState::CanMove, "hook-move.svg", "rope-move.svg"},
        {RopeState::CanMoveAndCanSend, "hook-send.svg", "rope-send.svg"},
        {RopeState::Temp, "hook-stopped.svg", "rope-stopped.svg"},
        {RopeState::Stopped, "hook-stopped.svg", "rope-stopped.svg"},
    };
    const auto* hookSprite = player.GetComponent<stage::SpriteRenderer>();
    for (const StateCase& c : cases) {
        player.SetRopeState(c.state);
        EXPECT_EQ(hookSprite->sprite.path(), c.hookSprite);
        EXPECT_EQ(line->sharedMaterial()->mainTexture().path(), c.ropeTexture);
    }
}

TEST_F(PlayerTests, TheBezierPointsBodyIsMovedToTheHookByTheNextPhysicsStep) {
    ASSERT_TRUE(LoadScene(HookScene));
    Player& player = *stage::World::FindObjectOfType<Player>();
    player.rope()->SetNodeList(CreateLevelNodeList());
    player.SetupRope(Anchor, {0, 0});
    player.MoveRope({0.5f, -0.5f});
    const auto* body = stage::World::FindObjectOfType<stage::Rigidbody2D>();
    RunFrames(1);  // the player's fixed step asks for the move
    // The request alone moves nothing: the body stays at the origin until Simulate runs the
    // physics step.
    ExpectNear(body->position(), {0, 0});
    ASSERT_TRUE(stage::Physics2D::Simulate(Step));
    ExpectNear(body->position(), {0.5f, -0.5f});
    ExpectNear(player.BezierPointPosition(), {0.5f, -0.5f});
}

}  // namespace
