// Kinematic bodies that stand still and meet no dynamic body are kept out of Box2D's broad phase
// (the riders), and colliders without a body that meet no dynamic body wait in a world that is
// never stepped; nothing a game sees may change for it: queries, trigger pairs, moves by velocity
// or MovePosition, and dynamic bodies landing on them.
#include <array>

#include "PhysicsTest.h"

namespace {

using stage::Physics2D;
using stage::RigidbodyType2D;
using stage::Vector2;

class StillBodiesTest : public PhysicsTest {
protected:
    static constexpr int Dude = 2;
    static constexpr int Shape2D = 1;
};

TEST_F(StillBodiesTest, QueriesFindAStillRiderWhereItsTransformPutsIt) {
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

TEST_F(StillBodiesTest, AStillRiderMovesAgainByVelocityOrMovePosition) {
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

// A still platform, kinematic or without a body, holds a dynamic box that falls on it, and lets
// it through when their layers ignore each other, whether the box is there from the start or
// comes later, and when the platform's layer changes to one that meets the box's.
TEST_F(StillBodiesTest, ADynamicBodyLandsOnAStillPlatformItsLayerMeets) {
    struct Case {
        const char* name;
        bool kinematic;      // else the platform has no body
        bool boxFirst;       // the falling box exists before the platform has stood still
        bool ignore;         // the platform's layer ignores the box's
        bool moveToDefault;  // the platform goes to the Default layer as the box is dropped
        bool held;
    };
    const Case cases[] = {
        {"kinematic, box there from the start", true, true, false, false, true},
        {"kinematic, box dropped later", true, false, false, false, true},
        {"kinematic, layers ignore each other", true, false, true, false, false},
        {"no body, box there from the start", false, true, false, false, true},
        {"no body, box dropped later", false, false, false, false, true},
        {"no body, layers ignore each other", false, false, true, false, false},
        {"no body, moved to a layer that meets", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        Physics2D::SetGravity({0, -10});
        Physics2D::IgnoreLayerCollision(Dude, Shape2D, c.ignore);
        auto& platform = Box("platform", {0, 0}, {4, 0.5f}, 0, Dude);
        if (c.kinematic) {
            Body(platform, RigidbodyType2D::Kinematic);
        }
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
        if (c.moveToDefault) {
            platform.object().SetLayer(0);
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
        // Queries find the platform wherever it waits.
        EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.1f), &platform) << c.name;
        stage::Engine::Reset();
    }
    Physics2D::IgnoreLayerCollision(Dude, Shape2D, false);
}

}  // namespace
