#include "platform/physics/SpringJoint2D.h"

#include <algorithm>

#include "PhysicsTest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace {

using stage::Vector2;

class SpringJoint2DTest : public PhysicsTest {
protected:
    // A free body of `mass` at (3, 1) on a spring, started, then given a speed of 4 to the right.
    stage::Rigidbody2D& Spring(float mass, float dampingRatio) {
        stage::Object& object = Place("swing point", {3, 1});
        auto& body =
            Body(object.AddComponent<stage::CircleCollider2D>(), stage::RigidbodyType2D::Dynamic);
        body.SetMass(mass);
        auto& spring = object.AddComponent<stage::SpringJoint2D>();
        spring.frequency = 1.0f;
        spring.dampingRatio = dampingRatio;
        stage::Engine::RunFrame(0.0f);  // starts it where it stands
        body.SetVelocity({4, 0});
        return body;
    }

    // The furthest right and left the body gets over `seconds`, and where it ends.
    struct Swing {
        float right = -1e9f;
        float left = 1e9f;
        Vector2 end;
    };
    static Swing Run(stage::Rigidbody2D& body, float seconds) {
        Swing swing;
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            stage::Engine::RunFrame(Step);
            stage::Physics2D::Simulate(Step);
            swing.right = std::max(swing.right, body.position().x);
            swing.left = std::min(swing.left, body.position().x);
        }
        swing.end = body.position();
        return swing;
    }
};

// Pushed, the body swings out and comes back to where it started; a light damping overshoots,
// critical damping does not, and the mass changes nothing.
TEST_F(SpringJoint2DTest, APushedBodySwingsBackToWhereItStarted) {
    struct Case {
        float mass;
        float dampingRatio;
        bool overshoots;
    };
    for (const Case c : {Case{1, 0.2f, true}, Case{5, 0.2f, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << ", damping " << c.dampingRatio);
        stage::Rigidbody2D& body = Spring(c.mass, c.dampingRatio);
        const Swing swing = Run(body, 8.0f);
        // Undamped, a spring of 1 swing a second pushed at 4 would reach 4 / 2 pi; critically
        // damped, 1 / e of that.
        EXPECT_GT(swing.right, 3.0f + 4.0f / 6.28f / 2.72f - 0.1f);
        EXPECT_LT(swing.right, 3.0f + 4.0f / 6.28f);
        EXPECT_EQ(swing.left < 2.9f, c.overshoots);
        EXPECT_NEAR(swing.end.x, 3.0f, 0.05f);
        EXPECT_NEAR(swing.end.y, 1.0f, 1e-4f);
        stage::World::DestroyImmediate(body.object());
    }
}

TEST_F(SpringJoint2DTest, RefusesAFrequencyOfZeroAndANegativeDamping) {
    for (const char* bad :
         {R"({"frequency": 0})", R"({"frequency": -1})", R"({"dampingRatio": -0.1})"}) {
        SCOPED_TRACE(bad);
        nlohmann::json component = nlohmann::json::parse(bad);
        component["type"] = "SpringJoint2D";
        const auto loaded = stage::SceneLoader::Load(
            {{"objects", {{{"id", "spring"}, {"components", {component}}}}}}, "springs");
        EXPECT_FALSE(loaded.has_value());
    }
}

}  // namespace
