// The remembered placement must be the full placement to the bit, whatever changed along the
// chain since the last one: physics poses, and so the game's outcomes, depend on it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/core/Object.h"
#include "platform/physics/TransformPlacement.h"
#include "support/EngineTest.h"

namespace {

using stage::Quaternion;
using stage::Transform;
using stage::TransformPlacement;
using stage::Vector3;

// Compares bytes, not values: 0.0f and -0.0f are equal under == but differ here. The map and the
// angle are compared one by one, so padding between the two members plays no part.
bool SameBits(const TransformPlacement& a, const TransformPlacement& b) {
    return std::memcmp(&a.map, &b.map, sizeof(a.map)) == 0 &&
           std::memcmp(&a.angle, &b.angle, sizeof(a.angle)) == 0;
}

class TransformPlacementCacheTest : public EngineTest {};

// The rows build on each other: each change is applied to the chain as the rows before it left it,
// so their order is part of the test. The full placement, worked out afresh each time, is the
// reference for both caches.
TEST_F(TransformPlacementCacheTest, EveryChangeAlongTheChainGivesTheFullPlacementToTheBit) {
    stage::Object& root = stage::Object::Create("root");
    stage::Object& middle = stage::Object::Create("middle");
    stage::Object& leaf = stage::Object::Create("leaf");
    stage::Object& elsewhere = stage::Object::Create("elsewhere");
    middle.transform().SetParent(&root.transform(), false);
    leaf.transform().SetParent(&middle.transform(), false);
    // Values such as 0.1 and 33.3 have no exact float form, so a shortcut that combines the chain
    // in another order would tend to round differently and show in the bits. The negative, uneven
    // scale adds mirroring and skew.
    root.transform().SetLocalPosition({0.1f, -3.7f, 0});
    root.transform().SetLocalRotation(Quaternion::Euler(0, 0, 33.3f));
    middle.transform().SetLocalScale({1.5f, -0.7f, 1});
    middle.transform().SetLocalRotation(Quaternion::Euler(0, 0, -171.9f));
    elsewhere.transform().SetLocalPosition({9, 9, 0});

    struct Change {
        const char* name;
        std::function<void()> apply;
        // False in the first row as well: the cache is still empty there, so there is no earlier
        // turning to keep.
        bool keepsTurning;  // the placement turns and scales as the one before
    };
    Transform& t = leaf.transform();
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"the leaf slides",
         [&] {
             t.SetLocalPosition({0.3f, 1.0f / 3.0f, 0});
         },
         true},
        {"the leaf slides again",
         [&] {
             t.SetLocalPosition({-0.31f, 7.77f, 0.5f});
         },
         true},
        {"a parent slides",
         [&] {
             middle.transform().SetLocalPosition({2.2f, 0.01f, 0});
         },
         true},
        {"the leaf turns", [&] { t.SetLocalRotation(Quaternion::Euler(0, 0, 12.5f)); }, false},
        {"a parent turns", [&] { root.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         false},
        {"a parent scales",
         [&] {
             middle.transform().SetLocalScale({2, 2, 1});
         },
         false},
        {"a zero turns negative", [&] { t.SetLocalRotation(Quaternion(0.0f, 0.0f, -0.0f, 1.0f)); },
         false},
        {"reparented", [&] { t.SetParent(&elsewhere.transform(), false); }, false},
        {"back, and it slides",
         [&] {
             t.SetParent(&middle.transform(), false);
             t.SetLocalPosition({5, 5, 0});
         },
         false},
    };
    // Both caches live through all the rows, since only a cache that still holds the previous
    // row's placement can return a stale one.
    stage::TransformPlacementCache cache;
    stage::TransformPlacementCache stopped;  // up to the middle, as a collider under a body
    for (const Change& change : changes) {
        change.apply();
        EXPECT_TRUE(SameBits(cache.Of(t), TransformPlacement::Of(t))) << change.name;
        // Tells about the latest Of call on this cache, so it is read after that call and before
        // the next change.
        EXPECT_EQ(cache.keptTurning(), change.keepsTurning) << change.name;
        // After "reparented" the middle is no longer above the leaf; even then the cache must
        // agree with the full placement given the same stop.
        EXPECT_TRUE(SameBits(stopped.Of(t, &middle.transform()),
                             TransformPlacement::Of(t, &middle.transform())))
            << change.name;
    }
}

}  // namespace
