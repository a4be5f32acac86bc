#include <cmath>

#include "PhysicsTest.h"
#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

using stage::Physics2D;
using stage::Vector2;
using stage::Vector3;

class Collider2DTest : public PhysicsTest {
protected:
    // Where a ray from far left along y = `height` first meets something, or NaN.
    static float FirstHitX(float height = 0) {
        const auto hit = Physics2D::Raycast({-50, height}, {1, 0});
        return hit ? hit.point.x : std::nanf("");
    }
};

TEST_F(Collider2DTest, AStaticColliderFollowsItsTransformBeforeTheNextQuery) {
    stage::Object& parent = Place("parent", {0, 0});
    auto& box = Box("box", {0, 0}, {1, 1});
    box.transform().SetParent(&parent.transform(), false);
    EXPECT_FLOAT_EQ(FirstHitX(), -0.5f);
    box.transform().SetLocalPosition({2, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(), 1.5f);
    parent.transform().SetPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(), 4.5f);
    parent.transform().SetLocalScale({2, 1, 1});  // the child's offset and its width double
    EXPECT_FLOAT_EQ(FirstHitX(), 3 + 4 - 1);
    parent.transform().SetEulerAngles({0, 0, 90});  // the child now sits above the parent
    EXPECT_TRUE(std::isnan(FirstHitX()));
    EXPECT_NEAR(FirstHitX(4), 2.5f, 1e-5f);
    box.SetOffset({0, 1});  // the offset turns with the parent: one unit to the left
    EXPECT_NEAR(FirstHitX(4), 1.5f, 1e-5f);
}

// A sync looks only below the transforms that moved: a collider follows a parent it was hung on
// later, leaves its old parent behind, and follows ancestors beyond the levels a sync keeps.
TEST_F(Collider2DTest, ACollidersNewParentsAndDeepAncestorsMoveIt) {
    stage::Object& first = Place("first", {0, 0});
    stage::Object& second = Place("second", {10, 0});
    auto& box = Box("box", {0, 0}, {1, 1});
    box.transform().SetParent(&first.transform(), false);
    EXPECT_FLOAT_EQ(FirstHitX(), -0.5f);
    box.transform().SetParent(&second.transform(), false);
    EXPECT_FLOAT_EQ(FirstHitX(), 9.5f);
    second.transform().SetPosition({20, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(), 19.5f);
    first.transform().SetPosition({-5, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(), 19.5f);

    stage::Transform* level = &Place("top", {0, 0}).transform();
    stage::Transform& top = *level;
    for (int depth = 0; depth < 15; ++depth) {
        stage::Transform& below = Place("level", {0, 0}).transform();
        below.SetParent(level, false);
        level = &below;
    }
    auto& deep = Box("deep", {0, 0}, {1, 1});
    deep.transform().SetParent(level, false);
    deep.transform().SetLocalPosition({0, 5, 0});
    EXPECT_FLOAT_EQ(FirstHitX(5), -0.5f);
    top.SetPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(5), 2.5f);
    top.SetLocalScale({2, 1, 1});  // a shape change reaches it too
    EXPECT_FLOAT_EQ(FirstHitX(5), 2.0f);

    // Hung under new objects that move before the next query, and again after it.
    stage::Transform& fresh = Place("fresh", {0, 0}).transform();
    stage::Transform& holder = Place("holder", {0, 0}).transform();
    holder.SetParent(&fresh, false);
    deep.transform().SetParent(&holder, false);
    fresh.SetPosition({7, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(5), 6.5f);
    holder.SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(5), 7.5f);
    fresh.SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(5), 0.5f);
}

// A scale given while the transform stood nowhere Box2D can hold still reaches the shape once
// it is back, with a body and without.
TEST_F(Collider2DTest, AScaleTakenWhileThePositionWasNotFiniteReachesTheShape) {
    for (const bool withBody : {true, false}) {
        auto& box = Box("box", {0, 0}, {1, 1});
        if (withBody) {
            Body(box, stage::RigidbodyType2D::Kinematic);
        }
        stage::Transform& t = box.transform();
        t.SetPosition({1, 0, 0});
        EXPECT_FLOAT_EQ(FirstHitX(), 0.5f);
        t.SetPosition({INFINITY, 0, 0});
        FirstHitX();  // a body stays where it was, a bare collider leaves the world
        t.SetLocalScale({2, 1, 1});
        FirstHitX();
        t.SetPosition({0, 0, 0});
        EXPECT_FLOAT_EQ(FirstHitX(), -1.0f) << withBody;
        stage::World::DestroyImmediate(box.object());
    }
}

TEST_F(Collider2DTest, SwitchingOffAnObjectOrTheColliderTakesItOutOfTheWorld) {
    auto& box = Box("box", {0, 0}, {1, 1});
    box.object().SetActive(false);
    EXPECT_TRUE(std::isnan(FirstHitX()));
    box.object().SetActive(true);
    EXPECT_FLOAT_EQ(FirstHitX(), -0.5f);
    box.SetEnabled(false);
    EXPECT_TRUE(std::isnan(FirstHitX()));
    box.SetEnabled(true);
    EXPECT_FLOAT_EQ(FirstHitX(), -0.5f);
    stage::Destroy(box.object());
    RunFrames(1);
    EXPECT_TRUE(std::isnan(FirstHitX()));
}

TEST_F(Collider2DTest, ShapeLayerAndTriggerChangesReachQueriesAtOnce) {
    auto& box = Box("box", {0, 0}, {1, 1});
    box.SetSize({3, 1});
    EXPECT_FLOAT_EQ(FirstHitX(), -1.5f);
    box.object().SetLayer(2);
    EXPECT_FALSE(Physics2D::Raycast({-50, 0}, {1, 0}, Physics2D::Infinity, 1u << 0));
    EXPECT_TRUE(Physics2D::Raycast({-50, 0}, {1, 0}, Physics2D::Infinity, 1u << 2));
    Physics2D::SetQueriesHitTriggers(false);
    box.SetIsTrigger(true);
    EXPECT_TRUE(std::isnan(FirstHitX()));
    Physics2D::SetQueriesHitTriggers(true);
}

TEST_F(Collider2DTest, BoundsAreTheWorldBoxAroundTheShape) {
    auto& box = Box("box", {1, 2}, {2, 1}, 90);
    const stage::Rect bounds = box.bounds();
    EXPECT_NEAR(bounds.xMin(), 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.xMax(), 1.5f, 1e-5f);
    EXPECT_NEAR(bounds.yMin(), 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.yMax(), 3.0f, 1e-5f);
    auto& circle = Circle("ball", {-1, 0}, 0.5f);
    circle.SetOffset({0, 1});
    EXPECT_EQ(circle.bounds(), stage::Rect(-1.5f, 0.5f, 1, 1));
    box.object().SetActive(false);  // bounds come from the transform, active or not
    EXPECT_NEAR(box.bounds().width, 1.0f, 1e-5f);
}

// Bounds are remembered while nothing they are made from changes; each change shows at once.
TEST_F(Collider2DTest, BoundsFollowEveryChangeOfTheShapeAndItsTransforms) {
    stage::Object& parent = Place("parent", {0, 0});
    auto& box = Box("box", {1, 0}, {2, 1});
    box.transform().SetParent(&parent.transform(), false);
    auto expectBounds = [&](float xMin, float yMin, float width, float height, const char* after) {
        const stage::Rect b = box.bounds();
        EXPECT_NEAR(b.xMin(), xMin, 1e-5f) << after;
        EXPECT_NEAR(b.yMin(), yMin, 1e-5f) << after;
        EXPECT_NEAR(b.width, width, 1e-5f) << after;
        EXPECT_NEAR(b.height, height, 1e-5f) << after;
    };
    expectBounds(0, -0.5f, 2, 1, "made");
    box.transform().SetLocalPosition({3, 0, 0});
    expectBounds(2, -0.5f, 2, 1, "moved");
    parent.transform().SetPosition({0, 10, 0});
    expectBounds(2, 9.5f, 2, 1, "parent moved");
    parent.transform().SetEulerAngles({0, 0, 90});
    expectBounds(-0.5f, 12, 1, 2, "parent turned");
    parent.transform().SetEulerAngles({0, 0, 0});
    box.SetSize({4, 2});
    expectBounds(1, 9, 4, 2, "resized");
    box.SetOffset({1, 0});
    expectBounds(2, 9, 4, 2, "offset");
    parent.transform().SetLocalScale({2, 1, 1});
    expectBounds(4, 9, 8, 2, "parent scaled");
    box.transform().SetParent(nullptr, false);
    expectBounds(2, -1, 4, 2, "left its parent");
}

// Authored shapes that cannot be built: logged with the object's name, left out, never a crash,
// also on a dynamic body (where Box2D would need a mass from them).
TEST_F(Collider2DTest, UnusableShapesAreRefusedWithAnErrorNamingTheObject) {
    struct Case {
        const char* name;
        void (*make)(stage::Object&);
        const char* reason;
    };
    const Case cases[] = {
        {"flat box",
         [](stage::Object& o) {
             o.AddComponent<stage::BoxCollider2D>().SetSize({0, 1});
         },
         "BoxCollider2D on 'flat box': its size (0, 1) must be positive"},
        {"no circle",
         [](stage::Object& o) { o.AddComponent<stage::CircleCollider2D>().SetRadius(-1); },
         "CircleCollider2D on 'no circle': its radius -1 must be positive"},
        {"thin capsule",
         [](stage::Object& o) {
             o.AddComponent<stage::CapsuleCollider2D>().SetSize({1, 0});
         },
         "CapsuleCollider2D on 'thin capsule'"},
        {"two points",
         [](stage::Object& o) {
             o.AddComponent<stage::PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}});
         },
         "PolygonCollider2D on 'two points': it needs at least 3 distinct corners"},
        {"line",
         [](stage::Object& o) {
             o.AddComponent<stage::PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
         },
         "PolygonCollider2D on 'line'"},
        {"bow tie",
         [](stage::Object& o) {
             o.AddComponent<stage::PolygonCollider2D>().SetPoints(
                 {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
         },
         "PolygonCollider2D on 'bow tie': its outline crosses itself"},
    };
    for (const Case& c : cases) {
        for (bool dynamic : {false, true}) {
            stage::Object& object = Place(c.name, {0, 0});
            if (dynamic) {
                object.AddComponent<stage::Rigidbody2D>();
            }
            c.make(object);
            log.clear();
            EXPECT_FALSE(Physics2D::Raycast({-5, 0.1f}, {1, 0})) << c.name;
            EXPECT_TRUE(Logged(c.reason)) << c.name;
            EXPECT_TRUE(Physics2D::Simulate(Step));
            stage::World::DestroyImmediate(object);
        }
    }
    // Logged once, not at every rebuild; logged again once the shape is changed.
    auto& box = Box("flat", {0, 0}, {1, 0});
    Physics2D::SyncTransforms();
    log.clear();
    box.transform().SetPosition({1, 1, 0});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(log.empty());
    box.SetSize({1, 1});
    EXPECT_TRUE(Physics2D::Raycast({-5, 1}, {1, 0}));
}

TEST_F(Collider2DTest, AScaleOfZeroMakesTheShapeVanishUntilItComesBack) {
    auto& box = Box("box", {0, 0}, {1, 1});
    Body(box, stage::RigidbodyType2D::Dynamic);
    box.transform().SetLocalScale({0, 1, 1});
    EXPECT_TRUE(std::isnan(FirstHitX()));
    EXPECT_TRUE(Physics2D::Simulate(Step));
    box.transform().SetLocalScale({1, 1, 1});
    EXPECT_NEAR(FirstHitX(), -0.5f, 1e-4f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
