/*
 * Builds small scenes of colliders, asks Physics2D about them with rays, circle casts and overlap
 * tests, and compares the answers with values worked out from the geometry. Several tests keep
 * their expectations in a table that a loop runs through, and the Names helpers turn results into
 * object names so that whole lists can be compared. The order in which a scene is made matters,
 * because it settles ties between hits and the order of overlap results. The last tests follow the
 * version number of a set of layers and the layer pairs read from settings.
 */
#include <array>
#include <cmath>
#include <functional>

#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

using stage::Collider2D;
using stage::Physics2D;
using stage::RaycastHit2D;
using stage::Vector2;

// These indices must match the places of the names in the list PhysicsTest::SetUp gives to
// SetNames, since the masks below are built from them as 1u << index.
constexpr int Shape2D = 1;
constexpr int Dude = 2;
constexpr int Key = 4;

// Reads the collider of each hit without a null check, so callers pass only the part of a buffer
// that the query reported as filled.
std::vector<std::string> Names(std::span<const RaycastHit2D> hits) {
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : hits) {
        names.push_back(hit.collider->object().name());
    }
    return names;
}

std::vector<std::string> Names(std::span<Collider2D* const> colliders) {
    std::vector<std::string> names;
    for (const Collider2D* collider : colliders) {
        names.push_back(collider->object().name());
    }
    return names;
}

using Strings = std::vector<std::string>;

class Physics2DTest : public PhysicsTest {};

// Along +x from the origin: "a" at 1.5, "b1" and "b2" both at 3.5 (b2 made later), "c" at 5.5.
class RowOfBoxes : public Physics2DTest {
protected:
    // The farthest box is made first, so an answer in creation order would differ from one in
    // order of distance. "b2" is shifted up by 0.3 and still spans y from -0.2 to 0.8, so a ray
    // along y = 0 meets it at the same distance as "b1".
    void SetUp() override {
        Physics2DTest::SetUp();
        Box("c", {6, 0}, {1, 1});
        Box("a", {2, 0}, {1, 1});
        Box("b1", {4, 0}, {1, 1});
        Box("b2", {4, 0.3f}, {1, 1});
    }
};

TEST_F(RowOfBoxes, RayHitsComeNearestFirstTiesInCreationOrderAndAFullBufferKeepsTheNearest) {
    struct Case {
        size_t buffer;
        float distance;
        Strings expected;
    };
    // With room for two hits the answer is "a" and "b1", although "c" was made before both: a
    // short buffer drops the far hits, not the ones found last.
    const Case cases[] = {
        {8, Physics2D::Infinity, {"a", "b1", "b2", "c"}},
        {3, Physics2D::Infinity, {"a", "b1", "b2"}},
        {2, Physics2D::Infinity, {"a", "b1"}},
        {1, Physics2D::Infinity, {"a"}},
        {0, Physics2D::Infinity, {}},
        {8, 3.4f, {"a"}},
        {8, 3.5f, {"a", "b1", "b2"}},  // touching at the very end counts
    };
    for (const Case& c : cases) {
        std::array<RaycastHit2D, 8> buffer;
        // The array keeps eight places and the span is cut to the size under test. The returned
        // count, not the array size, says how many entries may be read.
        const int count = Physics2D::RaycastNonAlloc(
            {0, 0}, {1, 0}, std::span(buffer.data(), c.buffer), c.distance);
        EXPECT_EQ(Names(std::span(buffer.data(), static_cast<size_t>(count))), c.expected)
            << "buffer " << c.buffer << ", distance " << c.distance;
    }
    std::array<RaycastHit2D, 4> hits;
    // The direction has length 2, yet the distances expected below are in world units, so its
    // length does not scale them. The fraction is the distance over the cast length: 1.5 / 10 =
    // 0.15 for "a".
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {2, 0}, hits, 10.0f), 4);
    const float distances[] = {1.5f, 3.5f, 3.5f, 5.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].distance, distances[i]);
        EXPECT_FLOAT_EQ(hits[i].fraction, distances[i] / 10.0f);
        EXPECT_TRUE(hits[i].normal.Equals({-1, 0}));
        EXPECT_FLOAT_EQ(hits[i].point.x, distances[i]);
    }
    const RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->object().name(), "a");
}

TEST_F(Physics2DTest, MasksAndTriggerSettingChooseWhatAQuerySees) {
    Box("shape", {2, 0}, {1, 1}, 0, Shape2D);
    Box("dude", {4, 0}, {1, 1}, 0, Dude);
    // Its left face is at 1 - 0.25 = 0.75, before that of "shape" at 1.5, so the ray reports it
    // first whenever triggers count.
    Box("trigger", {1, 0}, {0.5f, 1}, 0, Shape2D).SetIsTrigger(true);
    struct Case {
        uint32_t mask;
        bool hitTriggers;
        const char* first;  // null: nothing
    };
    const Case cases[] = {
        {Physics2D::AllLayers, true, "trigger"},
        {1u << Shape2D, true, "trigger"},
        {1u << Shape2D, false, "shape"},
        {1u << Dude, true, "dude"},
        {1u << Key, true, nullptr},
        {0u, true, nullptr},
    };
    for (const Case& c : cases) {
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, c.mask);
        // This box spans x from 0.5 to 4.5 and so touches all three colliders. It must find
        // something in exactly the cases where the ray does.
        const Collider2D* overlap = Physics2D::OverlapBox({2.5f, 0}, {4, 0.5f}, 0, c.mask);
        if (c.first == nullptr) {
            EXPECT_FALSE(hit) << c.mask;
            EXPECT_EQ(overlap, nullptr);
        } else {
            ASSERT_TRUE(hit) << c.mask;
            EXPECT_EQ(hit.collider->object().name(), c.first);
        }
    }
    // The switch is static and would outlast this loop, so it is put back to the value the other
    // tests work with.
    Physics2D::SetQueriesHitTriggers(true);
}

TEST_F(Physics2DTest, CastsMeetTheExactShapesWithPointNormalAndCentroid) {
    const float root2 = std::sqrt(2.0f);
    Box("diamond", {3, 0}, {2, 2}, 45);  // left corner at 3 - sqrt 2
    Circle("ball", {0, 5}, 0.5f);
    Box("wall", {-3, 0}, {1, 4});  // right face at -2.5
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float radius;
        const char* target;
        float distance;
        Vector2 point;
        Vector2 normal;
    };
    // The first ray runs at y = 0.5 and meets the slanted upper left edge 0.5 beyond the corner,
    // at 3 - 1.414 + 0.5 = 2.086. The circle in the second case stops one radius before the
    // corner, at 1.486, while its hit point is the corner itself.
    const Case cases[] = {
        {{0, 0.5f},
         {1, 0},
         0,
         "diamond",
         3 - root2 + 0.5f,
         {3 - root2 + 0.5f, 0.5f},
         Vector2(-1, 1).normalized()},
        {{0, 0}, {1, 0}, 0.1f, "diamond", 3 - root2 - 0.1f, {3 - root2, 0}, {-1, 0}},
        {{0, 0}, {0, 1}, 0, "ball", 4.5f, {0, 4.5f}, {0, -1}},
        {{0, 0}, {0, 1}, 0.25f, "ball", 4.25f, {0, 4.5f}, {0, -1}},
        {{0, 1}, {-1, 0}, 0.1f, "wall", 2.4f, {-2.5f, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        // A radius of 0 marks a plain ray; both kinds of cast run for a length of 10, on which the
        // fraction below depends.
        const RaycastHit2D hit = c.radius > 0
                                     ? Physics2D::CircleCast(c.origin, c.radius, c.direction, 10)
                                     : Physics2D::Raycast(c.origin, c.direction, 10);
        ASSERT_TRUE(hit) << c.target;
        EXPECT_EQ(hit.collider->object().name(), c.target);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.target;
        EXPECT_NEAR(hit.fraction, c.distance / 10, 1e-6f);
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-5f) << c.target;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-5f) << c.target;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f) << c.target;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f) << c.target;
        // The centroid is where the centre of the cast shape stands at the moment of contact. For
        // a ray that is the hit point, for a circle it lies one radius away from it. The
        // directions in the table have length 1, so they can be scaled by the distance directly.
        const Vector2 centroid = c.origin + c.direction * c.distance;
        EXPECT_NEAR(hit.centroid.x, centroid.x, 1e-5f);
        EXPECT_NEAR(hit.centroid.y, centroid.y, 1e-5f);
    }
}

TEST_F(Physics2DTest, ACastThatStartsInOrOnAColliderHitsItAtOnce) {
    Box("block", {0, 0}, {2, 2});
    Box("beyond", {5, 0}, {1, 1});
    // From inside: fraction 0, normal against the direction.
    const RaycastHit2D inside = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->object().name(), "block");
    EXPECT_EQ(inside.fraction, 0.0f);
    EXPECT_TRUE(inside.normal.Equals({-1, 0}));
    EXPECT_TRUE(inside.point.Equals({0.5f, 0}));
    // A circle whose centre is outside but that already overlaps: the normal points at the centre.
    const RaycastHit2D grazing = Physics2D::CircleCast({1.05f, 0.5f}, 0.1f, {1, 0}, 10);
    // The right face of the block is at x = 1. The centre at 1.05 is 0.05 outside it, less than
    // the radius of 0.1, so the circle overlaps before it moves.
    ASSERT_TRUE(grazing);
    EXPECT_EQ(grazing.collider->object().name(), "block");
    EXPECT_EQ(grazing.distance, 0.0f);
    EXPECT_NEAR(grazing.normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(grazing.point.x, 1.0f, 1e-5f);
    // Every hit of a cast from inside, in order.
    std::array<RaycastHit2D, 4> hits;
    EXPECT_EQ(Names(std::span(hits.data(), static_cast<size_t>(
                                               Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits)))),
              (Strings{"block", "beyond"}));
    // Without a length or a direction a cast only tests where it starts.
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 0));
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.5f, {0, 0}, 5));
    // The point (3, 0) lies in the gap between "block", which ends at 1, and "beyond", which
    // starts at 4.5.
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 0}, 5));
    // Four units backwards would reach the block, so the miss shows that a negative length is not
    // turned into a cast the other way.
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {1, 0}, -4));
}

TEST_F(Physics2DTest, OverlapBoxTurnsWithItsAngle) {
    // The box sits in the corner of the turned query's bounding box, outside the turned box.
    Box("corner", {1.3f, 1.3f}, {0.4f, 0.4f});
    struct Case {
        float size;
        float angle;
        bool touches;
    };
    // The nearest corner of the box is at (1.1, 1.1), about 1.556 from the origin along the
    // diagonal. At 45 degrees a query reaches half its size that way: 1.2 falls short and 1.6
    // touches. Unturned, half the size is compared with 1.1 instead, so 1.2 touches and 1.0 does
    // not.
    const Case cases[] = {{2.4f, 0, true}, {2.4f, 45, false}, {3.2f, 45, true}, {2.0f, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {c.size, c.size}, c.angle) != nullptr, c.touches)
            << c.size << " at " << c.angle;
    }
}

TEST_F(Physics2DTest, OverlapsListCollidersInCreationOrderAndKeepTheEarliest) {
    Circle("e0", {0.5f, 0}, 0.2f);
    Circle("e1", {-0.5f, 0.3f}, 0.2f);
    Circle("far", {5, 5}, 0.2f);
    Box("e2", {0, -0.6f}, {0.3f, 0.3f});
    // This circle sits right at the centre of the query but is made last, so it tells creation
    // order from nearness. "far" is made between the others and must leave no gap in the list.
    Circle("e3", {0, 0}, 0.1f);
    std::array<Collider2D*, 8> buffer{};
    const int all = Physics2D::OverlapCircleNonAlloc({0, 0}, 1, buffer);
    EXPECT_EQ(Names(std::span(buffer.data(), static_cast<size_t>(all))),
              (Strings{"e0", "e1", "e2", "e3"}));
    // A span of two keeps the two colliders made first, even though "e3" is nearer to the centre.
    const int two = Physics2D::OverlapCircleNonAlloc({0, 0}, 1, std::span(buffer.data(), 2));
    EXPECT_EQ(Names(std::span(buffer.data(), static_cast<size_t>(two))), (Strings{"e0", "e1"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1)->object().name(), "e0");
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.6f})->object().name(), "e2");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

TEST_F(Physics2DTest, ACapsuleKeepsRoundEndsWhenItsObjectIsStretched) {
    auto& capsule = Place("body", {0, 0}).AddComponent<stage::CapsuleCollider2D>();
    capsule.SetSize({0.33f, 0.84f});
    // Half the height stays 0.42, so the centres of the round ends lie at 0.42 - 0.33 = 0.09 above
    // and below the middle.
    capsule.transform().SetLocalScale({2, 1, 1});  // 0.66 wide: ends of radius 0.33
    EXPECT_NEAR(Physics2D::Raycast({0, 2}, {0, -1}).distance, 2 - 0.42f, 1e-5f);
    EXPECT_NEAR(Physics2D::Raycast({2, 0}, {-1, 0}).distance, 2 - 0.33f, 1e-5f);
    // At 45 degrees from the top end's centre (0, 0.09) the surface is 0.33 away.
    const float out = 0.33f / std::sqrt(2.0f);
    // Each coordinate of the surface point is about 0.233 from the end's centre. Shifting both by
    // 0.01 moves the test point about 0.014 to one side of the surface.
    EXPECT_NE(Physics2D::OverlapPoint({out - 0.01f, 0.09f + out - 0.01f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({out + 0.01f, 0.09f + out + 0.01f}), nullptr);
}

TEST_F(Physics2DTest, BadQueryArgumentsAreRefusedWithAWarning) {
    Box("block", {0, 0}, {2, 2});
    const float nan = std::nanf("");
    // A refused query gives the same empty answer as a miss, a false hit or a null collider, so
    // the log lines checked below are what tell the two apart.
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, Physics2D::Infinity, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, nan}, 0), nullptr);
    EXPECT_TRUE(Logged("Physics2D.Raycast"));
    EXPECT_TRUE(Logged("Physics2D.OverlapBox"));
    // Unbounded casts still work.
    EXPECT_NEAR(Physics2D::Raycast({-100, 0}, {1, 0}).distance, 99.0f, 1e-4f);
}

// The version of some layers moves with every change a query on them could see, and only then.
TEST_F(Physics2DTest, ALayersVersionMovesWithEveryChangeAQueryOnThemCouldSee) {
    auto& key = Circle("key", {0, 0}, 0.5f, Key);
    auto& rock = Box("rock", {5, 0}, {1, 1}, 0, Shape2D);
    const uint32_t keys = 1u << Key;
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool seen;
    };
    // The order of the entries matters, as each works on the state left by those before it: "it is
    // set where it already stands" repeats the position given one entry earlier.
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"a rock on another layer moves",
         [&] {
             rock.transform().SetPosition({6, 0, 0});
         },
         false},
        {"the key moves",
         [&] {
             key.transform().SetPosition({1, 0, 0});
         },
         true},
        {"it is set where it already stands",
         [&] {
             key.transform().SetPosition({1, 0, 0});
         },
         false},
        {"it grows", [&] { key.SetRadius(0.6f); }, true},
        {"it becomes a trigger", [&] { key.SetIsTrigger(true); }, true},
        {"queries stop hitting triggers", [] { Physics2D::SetQueriesHitTriggers(false); }, true},
        {"and hit them again", [] { Physics2D::SetQueriesHitTriggers(true); }, true},
        {"it is switched off", [&] { key.object().SetActive(false); }, true},
        {"and on", [&] { key.object().SetActive(true); }, true},
        {"the rock comes onto the key layer", [&] { rock.object().SetLayer(Key); }, true},
        {"a key is added",
         [&] {
             Circle("key2", {9, 9}, 0.5f, Key);
         },
         true},
    };
    Physics2D::Simulate(Step);  // the layers set on making them are settled by a step
    uint64_t version = Physics2D::LayersVersion(keys);
    for (const Change& change : changes) {
        change.apply();
        // The version is read before a step, so a change must show at once and not only after the
        // next simulation.
        const uint64_t now = Physics2D::LayersVersion(keys);
        EXPECT_EQ(now != version, change.seen) << change.name;
        version = now;
        // The step may move the version by itself. Reading it again afterwards keeps that from
        // being counted against the next change.
        Physics2D::Simulate(Step);
        version = Physics2D::LayersVersion(keys);
    }
}

TEST_F(Physics2DTest, SettingsNameTheLayerPairsThatNeverTouch) {
    // "*" stands for every layer, so "Key" is to ignore all of them. The pair with the unknown
    // name is reported in the log while the other two still take effect.
    Physics2D::ApplySettings(nlohmann::json::parse(R"({
        "gravity": [0, -5],
        "collisionMatrix": {"ignore": [["Dude", "Dude"], ["Key", "*"], ["Dude", "Nope"]]}
    })"));
    EXPECT_TRUE(Physics2D::gravity().Equals({0, -5}));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Dude, Dude));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Key, 0));
    // The setting named "Key" first and this asks with it second: a pair has no order. The same is
    // checked below for a pair set through IgnoreLayerCollision.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Shape2D, Key));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Dude, Shape2D));
    EXPECT_TRUE(Logged("\"Nope\""));
    Physics2D::IgnoreLayerCollision(Dude, Shape2D);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Shape2D, Dude));
    // The mask has a bit for each layer that still collides with "Key", and none is left.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(Key), 0u);
    // Applying settings starts afresh and does not add to the earlier ones. Gravity of the wrong
    // type falls back to (0, -9.81), and without a collision matrix "Dude" collides with itself
    // again.
    Physics2D::ApplySettings({{"gravity", "down"}});
    EXPECT_TRUE(Physics2D::gravity().Equals({0, -9.81f}));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Dude, Dude));
    EXPECT_TRUE(Logged("\"gravity\" must be"));
}

}  // namespace
