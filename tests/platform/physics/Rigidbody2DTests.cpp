/*
 * Follows a Rigidbody2D through simulation steps and checks how it shares its pose with the
 * transform and how moves, forces and impulses act on it. The pattern is to place a collider, add
 * a body with Body, give it a command and then step Physics2D, since moves asked for through the
 * body wait for the next step. Expected values come from the step length and simple mechanics. The
 * last tests cover the removal of a body and input that has to be refused.
 */
#include <cmath>

#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider2D.h"

namespace {

using stage::ForceMode2D;
using stage::Physics2D;
using stage::Rigidbody2D;
using stage::RigidbodyType2D;
using stage::Vector2;

class Rigidbody2DTest : public PhysicsTest {
protected:
    static void Simulate(int steps) {
        for (int i = 0; i < steps; ++i) {
            Physics2D::Simulate(Step);
        }
    }
};

TEST_F(Rigidbody2DTest, AFallingBodyWritesItsPoseToItsTransformAndItsChildColliderFollows) {
    Physics2D::SetGravity({0, -10});
    auto& ball = Circle("ball", {0, 0}, 0.5f);
    Body(ball, RigidbodyType2D::Dynamic);
    auto& foot = Circle("foot", {0, -2}, 0.25f);
    // The foot keeps its world position when it gets a parent. Having no body of its own, it
    // belongs to the body of the ball.
    foot.transform().SetParent(&ball.transform());
    Simulate(50);
    // Box2D's integrator: v += g h, then x += v h, for 50 steps of 0.02 s.
    const float fallen = 10 * Step * Step * 50 * 51 / 2;
    // The steps add up to 50 * 51 / 2 = 1275, so the fall is 10 * 0.0004 * 1275 = 5.1. The ball
    // ends at -5.1 and the foot at -7.1.
    EXPECT_NEAR(ball.transform().position().y, -fallen, 1e-3f);
    EXPECT_NEAR(foot.transform().position().y, -2 - fallen, 1e-3f);
    EXPECT_EQ(foot.attachedRigidbody(), ball.attachedRigidbody());
    const auto hit = Physics2D::Raycast({0, -20}, {0, 1}, Physics2D::Infinity);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &foot);
    EXPECT_NEAR(hit.point.y, -2.25f - fallen, 1e-3f);
}

TEST_F(Rigidbody2DTest, MovePositionAndMoveRotationHappenAtTheNextSimulation) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        auto& box = Box("mover", {0, 0}, {1, 1});
        Rigidbody2D& body = Body(box, type);
        body.MovePosition({3, 1});
        body.MoveRotation(90);
        body.MovePosition({2, 1});  // the last call counts
        EXPECT_TRUE(body.position().Equals({0, 0}));
        EXPECT_TRUE(box.transform().position().xy().Equals({0, 0}));
        // Before the step, queries still find the box at its old place as well.
        EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
        Physics2D::Simulate(Step);
        EXPECT_NEAR(body.position().x, 2, 1e-5f);
        EXPECT_NEAR(body.position().y, 1, 1e-5f);
        EXPECT_NEAR(body.rotation(), 90, 1e-3f);
        EXPECT_NEAR(box.transform().position().x, 2, 1e-5f);
        EXPECT_NEAR(box.transform().eulerAngles().z, 90, 1e-3f);
        // The jump to the target must not leave a speed behind, or the body would drift on in the
        // next step.
        EXPECT_TRUE(body.velocity().Equals({0, 0}));
        EXPECT_EQ(body.angularVelocity(), 0.0f);
        Physics2D::Simulate(Step);  // nothing pending: it stays
        EXPECT_NEAR(body.position().x, 2, 1e-5f);
        // Removes the box at once, so the round for the next body type starts in an empty world.
        stage::World::DestroyImmediate(box.object());
    }
}

TEST_F(Rigidbody2DTest, AKinematicMoveSweepsAndPushesWhatIsInTheWay) {
    auto& pusher = Box("pusher", {0, 0}, {1, 1});
    Rigidbody2D& body = Body(pusher, RigidbodyType2D::Kinematic);
    auto& crate = Box("crate", {1.2f, 0}, {0.5f, 0.5f});
    Body(crate, RigidbodyType2D::Dynamic);
    for (int i = 1; i <= 10; ++i) {
        body.MovePosition({0.1f * static_cast<float>(i), 0});
        Physics2D::Simulate(Step);
    }
    // The pusher's right face ends at 1.0 + 0.5 = 1.5. A crate 0.5 wide that was pushed ahead of
    // it has its centre near 1.75, and the limit of 1.7 leaves a little room for the contact.
    EXPECT_GT(crate.transform().position().x, 1.7f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
    auto& ball = Circle("ball", {0, 0}, 0.5f);
    Rigidbody2D& body = Body(ball, RigidbodyType2D::Dynamic);
    body.SetVelocity({1, 0});
    ball.transform().SetPosition({5, 5, 2});
    // Carries the new position over to the body without a simulation step.
    Physics2D::SyncTransforms();
    EXPECT_TRUE(body.position().Equals({5, 5}));
    Physics2D::Simulate(Step);
    // The teleport keeps the velocity: one step at speed 1 adds 0.02.
    EXPECT_NEAR(ball.transform().position().x, 5 + Step, 1e-5f);
    EXPECT_EQ(ball.transform().position().z, 2.0f);  // z is the game's, never the physics'
}

TEST_F(Rigidbody2DTest, ForcesTorquesAndImpulsesFollowMassAndMode) {
    struct Case {
        float mass;
        ForceMode2D mode;
        float push;
        float expectedSpeed;
    };
    // A force acts for the length of a step, so 10 on a mass of 2 gives 10 / 2 * 0.02 = 0.1. An
    // impulse changes the speed at once, 4 / 2 = 2, whatever the step length.
    const Case cases[] = {
        {1, ForceMode2D::Force, 10, 10 * Step},
        {2, ForceMode2D::Force, 10, 5 * Step},
        {2, ForceMode2D::Impulse, 4, 2},
    };
    for (const Case& c : cases) {
        auto& box = Box("box", {0, 0}, {1, 1});
        Rigidbody2D& body = Body(box, RigidbodyType2D::Dynamic);
        body.SetMass(c.mass);
        // Angular drag would slow the spin within the step and upset the exact value expected
        // below.
        body.SetAngularDrag(0);
        body.AddForce({c.push, 0}, c.mode);
        body.AddTorque(c.push, c.mode);
        Physics2D::Simulate(Step);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << c.mass;
        // The box's inertia about its centre is m (w^2 + h^2) / 12 = m / 6.
        EXPECT_NEAR(body.angularVelocity(), c.expectedSpeed * 6 * stage::Mathf::Rad2Deg, 1e-2f);
        // Freezing has to stop the spin the body already has and also make it ignore the torque
        // that follows.
        body.SetFreezeRotation(true);
        body.AddTorque(c.push, ForceMode2D::Impulse);
        EXPECT_EQ(body.angularVelocity(), 0.0f);
        stage::World::DestroyImmediate(box.object());
    }
}

// A dying dude's body part: the body comes first, then the pushes, then its capsule.
TEST_F(Rigidbody2DTest, PushesGivenBeforeTheShapeIsAddedStillMoveIt) {
    stage::Object& part = Place("part", {0, 0});
    Rigidbody2D& body = part.AddComponent<Rigidbody2D>();
    body.SetDrag(0);
    body.SetAngularDrag(0);
    // The body has no collider yet, so these pushes must be kept until the step and survive the
    // adding of the shape. The expected speed of 20 * 0.02 = 0.4 is that of a mass of 1.
    body.AddTorque(3);
    body.AddForce({20, 0});
    part.AddComponent<stage::CapsuleCollider2D>().SetSize({0.33f, 0.84f});
    Physics2D::Simulate(Step);
    EXPECT_NEAR(body.velocity().x, 20 * Step, 1e-4f);
    EXPECT_GT(body.angularVelocity(), 0.0f);
}

TEST_F(Rigidbody2DTest, RemovingTheBodyLeavesAStaticColliderThatFollowsItsTransform) {
    Physics2D::SetGravity({0, -10});
    auto& ball = Circle("ball", {0, 0}, 0.5f);
    Rigidbody2D& body = Body(ball, RigidbodyType2D::Dynamic);
    Simulate(10);
    const float stopped = ball.transform().position().y;
    stage::Destroy(body);
    // Runs a frame after Destroy before looking at the result. Gravity is still on, so the ten
    // further steps would show if the ball kept falling.
    RunFrames(1);
    EXPECT_EQ(ball.attachedRigidbody(), nullptr);
    Simulate(10);
    EXPECT_EQ(ball.transform().position().y, stopped);
    EXPECT_NEAR(Physics2D::Raycast({0, -20}, {0, 1}).point.y, stopped - 0.5f, 1e-5f);
    ball.transform().SetPosition({0, 3, 0});
    // Neither a step nor SyncTransforms comes between the move and this ray, so the query itself
    // must see the new place: 3 - 0.5 = 2.5.
    EXPECT_NEAR(Physics2D::Raycast({0, -20}, {0, 1}).point.y, 2.5f, 1e-5f);
}

TEST_F(Rigidbody2DTest, BadNumbersNeverReachTheSimulation) {
    auto& ball = Circle("ball", {0, 0}, 0.5f);
    Rigidbody2D& body = Body(ball, RigidbodyType2D::Dynamic);
    const float nan = std::nanf("");
    // Each of these calls must leave the body as it was; a single NaN let through would show in
    // the position after the step.
    body.AddForce({nan, 0});
    body.AddTorque(Physics2D::Infinity);
    body.SetVelocity({0, nan});
    body.MovePosition({nan, nan});
    body.SetMass(-3);
    Physics2D::Simulate(Step);
    EXPECT_TRUE(body.position().Equals({0, 0}));
    // A negative mass is not ignored like the other bad values but raised to the smallest one
    // allowed.
    EXPECT_EQ(body.mass(), 0.0001f);
    EXPECT_TRUE(Logged("Rigidbody2D on 'ball': the force must be a finite number"));
    // A step of zero, negative or NaN length is refused, and the false result tells the caller so.
    EXPECT_FALSE(Physics2D::Simulate(0));
    EXPECT_FALSE(Physics2D::Simulate(-Step));
    EXPECT_FALSE(Physics2D::Simulate(nan));
}

}  // namespace
