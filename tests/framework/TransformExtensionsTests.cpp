/*
 * Checks the helpers that set single parts of a Transform, reset it or switch its children. The
 * setters run from a table against a child under a moved parent, so that world and local positions
 * differ and a setter that mixes them up is caught. Each case compares world position, local
 * position and local scale, including the parts the setter must leave alone.
 */
#include "framework/TransformExtensions.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using stage::Vector3;

class TransformExtensionsTest : public EngineTest {};

TEST_F(TransformExtensionsTest, SettersReplaceOnlyTheirComponents) {
    struct Case {
        const char* name;
        std::function<void(stage::Transform&)> set;
        Vector3 position;
        Vector3 localPosition;
        Vector3 localScale;
    };
    // The child sits under a parent at (10, 0, 0), starting at local (1, 2, 3), scale (2, 3, 4).
    const Case cases[] = {
        {"SetX", [](auto& t) { Morva::SetX(t, 5); }, {5, 2, 3}, {-5, 2, 3}, {2, 3, 4}},
        {"SetY", [](auto& t) { Morva::SetY(t, 5); }, {11, 5, 3}, {1, 5, 3}, {2, 3, 4}},
        {"SetZ", [](auto& t) { Morva::SetZ(t, 5); }, {11, 2, 5}, {1, 2, 5}, {2, 3, 4}},
        {"SetXY", [](auto& t) { Morva::SetXY(t, 5, 6); }, {5, 6, 3}, {-5, 6, 3}, {2, 3, 4}},
        {"SetXY vector",
         [](auto& t) {
             // The braces make a single vector argument, which picks the overload that takes x and
             // y together.
             Morva::SetXY(t, {5, 6});
         },
         {5, 6, 3},
         {-5, 6, 3},
         {2, 3, 4}},
        {"SetXZ", [](auto& t) { Morva::SetXZ(t, 5, 6); }, {5, 2, 6}, {-5, 2, 6}, {2, 3, 4}},
        {"SetYZ", [](auto& t) { Morva::SetYZ(t, 5, 6); }, {11, 5, 6}, {1, 5, 6}, {2, 3, 4}},
        {"SetLocalX", [](auto& t) { Morva::SetLocalX(t, 5); }, {15, 2, 3}, {5, 2, 3}, {2, 3, 4}},
        {"SetLocalXY",
         [](auto& t) {
             // One braced vector again, this time in local space: local (5, 6, 3) under the parent
             // at x = 10 gives world (15, 6, 3).
             Morva::SetLocalXY(t, {5, 6});
         },
         {15, 6, 3},
         {5, 6, 3},
         {2, 3, 4}},
        {"SetLocalYZ",
         [](auto& t) { Morva::SetLocalYZ(t, 5, 6); },
         {11, 5, 6},
         {1, 5, 6},
         {2, 3, 4}},
        {"SetLocalScaleZ",
         [](auto& t) { Morva::SetLocalScaleZ(t, 5); },
         {11, 2, 3},
         {1, 2, 3},
         {2, 3, 5}},
        {"SetLocalScaleXY",
         [](auto& t) { Morva::SetLocalScaleXY(t, 5, 6); },
         {11, 2, 3},
         {1, 2, 3},
         {5, 6, 4}},
        {"SetLocalScaleXZ",
         [](auto& t) { Morva::SetLocalScaleXZ(t, 5, 6); },
         {11, 2, 3},
         {1, 2, 3},
         {5, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh engine, so the parent and child must be created inside the
        // loop and no reference to them may be kept across the reset.
        stage::Engine::Reset();
        stage::Transform& parent = stage::Object::Create("parent").transform();
        parent.SetPosition({10, 0, 0});
        stage::Transform& child = stage::Object::Create("child", &parent).transform();
        // The world position is now (11, 2, 3). SetX to 5 must therefore store local x = 5 - 10 =
        // -5, while SetLocalX to 5 puts the child at world x = 15.
        child.SetLocalPosition({1, 2, 3});
        child.SetLocalScale({2, 3, 4});
        c.set(child);
        EXPECT_EQ(child.position(), c.position);
        EXPECT_EQ(child.localPosition(), c.localPosition);
        // The parent is neither scaled nor rotated, so world and local positions differ by its
        // offset alone.
        EXPECT_EQ(child.localScale(), c.localScale);
    }
}

// Reset works in world space for the position: the parent stays at x = 10, so the child needs
// local x = -10 to stand at the origin. Rotation and scale are checked in local terms.
TEST_F(TransformExtensionsTest, ResetPutsTheObjectAtTheWorldOrigin) {
    stage::Transform& parent = stage::Object::Create("parent").transform();
    parent.SetPosition({10, 0, 0});
    stage::Transform& child = stage::Object::Create("child", &parent).transform();
    // Rotation and scale are moved off their defaults first, or the checks for identity and one
    // would pass without Reset doing anything.
    child.SetLocalEulerAngles({0, 0, 30});
    child.SetLocalScale({2, 2, 2});
    Morva::Reset(child);
    EXPECT_EQ(child.position(), Vector3::zero());
    EXPECT_EQ(child.localPosition(), Vector3(-10, 0, 0));
    EXPECT_EQ(child.localRotation(), stage::Quaternion::identity());
    EXPECT_EQ(child.localScale(), Vector3::one());
}

TEST_F(TransformExtensionsTest, ChildrenSwitchOffAndOnButNotGrandchildren) {
    stage::Transform& root = stage::Object::Create("root").transform();
    stage::Object& a = stage::Object::Create("a", &root);
    stage::Object& b = stage::Object::Create("b", &root);
    stage::Object& grandchild = stage::Object::Create("grandchild", &a.transform());
    Morva::DeactivateChildren(root);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // The grandchild keeps its own flag although its parent is off; only direct children are
    // switched.
    EXPECT_TRUE(grandchild.activeSelf());
    Morva::ActivateChildren(root);
    EXPECT_TRUE(a.activeSelf());
    // Being active in the hierarchy also needs an active root, so this shows that the root itself
    // was not left switched off.
    EXPECT_TRUE(b.activeInHierarchy());
}

}  // namespace
