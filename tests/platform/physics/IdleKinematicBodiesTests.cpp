// Kinematic bodies that stand still and meet no dynamic body are kept out of Box2D's broad phase
// (the riders); nothing a game sees may change for it: queries, trigger pairs, moves by velocity
// or MovePosition, and dynamic bodies landing on them.
#include <array>

#include "PhysicsTest.h"

namespace {

using stage::Physics2D;
using stage::RigidbodyType2D;
using stage::Vector2;

class IdleKinematicBodiesTest : public PhysicsTest {
protected:
    static constexpr int Dude = 2;
    static constexpr int Shape2D = 1;
};

TEST_F(IdleKinematicBodiesTest, QueriesFindAStillRiderWhereItsTransformPutsIt) {
    auto& rider = Circle("rider", {0, 0}, 0.5f, Dude);
    Body(rider, RigidbodyType2D::Kinematic);
    Box("rock", {3, -5}, {4, 1}, 0, Shape2D);
    for (int step = 0; step < 3; ++step) {
        Physics2D::Simulate(Step);
    }
    // Moved by its transform between steps, as the riders are: queries sync first.
    rider.transform().SetPosition({3, 1, 0});
    const uint32_t dudes = 1u << Dude;
    EXPECT_NEAR(Physics2D::Raycast({0, 1}, {1, 0}, 10, dudes).distance, 2.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, dudes));
    EXPECT_NEAR(Physics2D::CircleCast({3, 5}, 0.25f, {0, -1}, 10, dudes).distance, 3.25f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapCircle({3.6f, 1}, 0.2f, dudes), &rider);
    EXPECT_EQ(Physics2D::OverlapBox({3, 1}, {0.1f, 0.1f}, 0, dudes), &rider);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.6f, dudes), nullptr);
    // A mask without its layer passes it by; all layers find both, nearest first.
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 10, 1u << Shape2D));
    std::array<stage::RaycastHit2D, 4> hits{};
    ASSERT_EQ(Physics2D::RaycastNonAlloc({3, 5}, {0, -1}, hits, 20), 2);
    EXPECT_EQ(hits[0].collider, &rider);
    EXPECT_EQ(hits[1].collider->object().name(), "rock");
}

TEST_F(IdleKinematicBodiesTest, AStillRiderMovesAgainByVelocityOrMovePosition) {
    auto& rider = Circle("rider", {0, 0}, 0.5f, Dude);
    auto& body = Body(rider, RigidbodyType2D::Kinematic);
    Physics2D::Simulate(Step);
    Physics2D::Simulate(Step);

    body.SetVelocity({5, 0});
    Physics2D::Simulate(Step);
    EXPECT_NEAR(rider.transform().position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 10).distance, 4.6f, 1e-5f);

    body.SetVelocity({0, 0});
    Physics2D::Simulate(Step);
    Physics2D::Simulate(Step);
    body.MovePosition({2, 2});
    Physics2D::Simulate(Step);
    EXPECT_NEAR(rider.transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rider.transform().position().y, 2.0f, 1e-5f);
    Physics2D::Simulate(Step);
    EXPECT_NEAR(rider.transform().position().x, 2.0f, 1e-5f);
}

// A still kinematic platform holds a dynamic box that falls on it, and lets it through when their
// layers ignore each other, whether the box is there from the start or comes later.
TEST_F(IdleKinematicBodiesTest, ADynamicBodyLandsOnAStillPlatformItsLayerMeets) {
    struct Case {
        const char* name;
        bool boxFirst;  // the falling box exists before the platform has stood still
        bool ignore;
        bool held;
    };
    const Case cases[] = {
        {"box there from the start", true, false, true},
        {"box dropped later", false, false, true},
        {"layers ignore each other", false, true, false},
    };
    for (const Case& c : cases) {
        Physics2D::SetGravity({0, -10});
        Physics2D::IgnoreLayerCollision(Dude, Shape2D, c.ignore);
        auto& platform = Box("platform", {0, 0}, {4, 0.5f}, 0, Dude);
        Body(platform, RigidbodyType2D::Kinematic);
        auto drop = [this] {
            auto& box = Box("box", {0, 1}, {0.5f, 0.5f}, 0, Shape2D);
            return &Body(box, RigidbodyType2D::Dynamic);
        };
        stage::Rigidbody2D* box = c.boxFirst ? drop() : nullptr;
        for (int step = 0; step < 5; ++step) {
            Physics2D::Simulate(Step);
        }
        if (box == nullptr) {
            box = drop();
        }
        for (int step = 0; step < 100; ++step) {
            Physics2D::Simulate(Step);
        }
        const float y = box->position().y;
        if (c.held) {
            EXPECT_NEAR(y, 0.5f, 0.05f) << c.name;
        } else {
            EXPECT_LT(y, -5.0f) << c.name;
        }
        stage::Engine::Reset();
    }
    Physics2D::IgnoreLayerCollision(Dude, Shape2D, false);
}

}  // namespace
