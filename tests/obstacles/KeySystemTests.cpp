#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dudes/CheckPointSystem.h"
#include "dudes/DudeWorld.h"
#include "obstacles/Key.h"
#include "obstacles/KeySystem.h"
#include "obstacles/Lock.h"
#include "platform/physics/Physics2D.h"

namespace {

// Two checkpoints; keys are placed from the game's key template and name their checkpoint.
class KeySystemTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        first = &PlaceCheckPoint({0, 0});
        second = &PlaceCheckPoint({10, -5});
        checkPoints.Init();
        checkPoints.currentCheckPoint = first;
        player = &MakeRope({{0, 0}, {10, 0}});
    }

    Key& PlaceKey(stage::Vector2 position, CheckPoint& owner) {
        Key& key = *stage::SceneLoader::InstantiateTemplate("templates/Key")->GetComponent<Key>();
        key.transform().SetPosition(stage::Vector3(position));
        key.checkPoint = &owner;
        return key;
    }
    void Init() {
        errors.clear();  // the keys were made before they were given their checkpoint
        keys.Init(*player, checkPoints, stage::LayerMask::GetMask({"Key"}));
    }

    CheckPoint* first = nullptr;
    CheckPoint* second = nullptr;
    CheckPointSystem checkPoints;
    Player* player = nullptr;
    KeySystem keys;
};

TEST_F(KeySystemTest, CheckPointWithoutKeysIsAlwaysOpen) {
    Init();
    keys.Step();
    EXPECT_TRUE(keys.AllKeysActive());
    EXPECT_TRUE(first->keys.empty());
}

TEST_F(KeySystemTest, EveryKeyOfTheCurrentCheckPointMustBeTouched) {
    Key& touched = PlaceKey({4, 0}, *first);
    Key& missed = PlaceKey({4, 3}, *first);
    Init();
    ASSERT_EQ(first->keys.size(), 2u);

    keys.Step();
    EXPECT_TRUE(touched.Selected());
    EXPECT_FALSE(missed.Selected());
    EXPECT_EQ(touched.keySpriteRenderer->color, touched.selectedColor);
    EXPECT_EQ(missed.keySpriteRenderer->color, missed.unSelectedColor);
    EXPECT_FALSE(keys.AllKeysActive());

    SetRopePath(*player->rope(), {{0, 0}, {4, 3}, {4, -2}});
    keys.Step();
    EXPECT_TRUE(keys.AllKeysActive());

    // Leaving a key with the rope locks the way again.
    SetRopePath(*player->rope(), {{0, 0}, {0, 5}});
    keys.Step();
    EXPECT_FALSE(touched.Selected());
    EXPECT_FALSE(keys.AllKeysActive());
}

// A rope at rest is not cast again, but a key that comes onto it, leaves it or is switched off
// while it rests still counts at once.
TEST_F(KeySystemTest, ARopeAtRestSeesKeysThatMoveOntoOrOffIt) {
    Key& key = PlaceKey({4, 3}, *first);
    Init();
    stage::Physics2D::Simulate(0.02f);  // settles the key's layer, so the rope at rest is kept
    keys.Step();
    EXPECT_FALSE(key.Selected());
    keys.Step();
    key.transform().SetPosition({6, 0, 0});
    keys.Step();
    EXPECT_TRUE(key.Selected());
    keys.Step();
    EXPECT_TRUE(key.Selected());
    key.object().SetActive(false);
    keys.Step();
    EXPECT_FALSE(key.Selected());
    key.object().SetActive(true);
    keys.Step();
    EXPECT_TRUE(key.Selected());
    key.object().SetLayer(0);
    keys.Step();
    EXPECT_FALSE(key.Selected());
}

// While the hook is dragged only the segments from the first point that moved on are cast again;
// the ones before it keep their keys until a key changes.
TEST_F(KeySystemTest, ADraggedRopeKeepsTheKeysOfTheSegmentsThatStayed) {
    Key& along = PlaceKey({2, 0}, *first);
    Key& corner = PlaceKey({4, 2}, *first);
    Key& ahead = PlaceKey({6, 0}, *first);
    Init();
    stage::Physics2D::Simulate(0.02f);  // settles the keys' layers, so casts are kept from here
    const auto selected = [&] {
        return std::vector<bool>{along.Selected(), corner.Selected(), ahead.Selected()};
    };
    const struct {
        std::vector<stage::Vector2> path;
        std::vector<bool> selected;
    } steps[] = {
        {{{0, 0}, {4, 0}, {4, 4}}, {true, true, false}},
        {{{0, 0}, {4, 0}, {8, 0}}, {true, false, true}},          // the hook's segment moved
        {{{0, 0}, {4, 0}, {4, 4}, {8, 4}}, {true, true, false}},  // wrapped a corner
        {{{0, 0}, {4, 0}, {4, 4}}, {true, true, false}},          // unwrapped it
        {{{3, 0}, {4, 0}, {4, 4}}, {false, true, false}},         // the anchor moved
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path.size());
        SetRopePath(*player->rope(), step.path);
        keys.Step();
        EXPECT_EQ(selected(), step.selected);
    }
    // A key that left a segment that stayed counts at once, while the hook moves on.
    SetRopePath(*player->rope(), {{0, 0}, {4, 0}, {4, 4}});
    keys.Step();
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, false}));
    along.transform().SetPosition({2, 3, 0});
    SetRopePath(*player->rope(), {{0, 0}, {4, 0}, {4, 5}});
    keys.Step();
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
}

TEST_F(KeySystemTest, OnlyTheCurrentCheckPointsKeysChange) {
    Key& ours = PlaceKey({3, 0}, *first);
    Key& theirs = PlaceKey({6, 0}, *second);
    Init();
    theirs.SetSelected(true);
    SetRopePath(*player->rope(), {{0, 0}, {3, 0}});

    keys.Step();
    EXPECT_TRUE(ours.Selected());
    EXPECT_TRUE(theirs.Selected());  // untouched, but not tested: it keeps its state
    EXPECT_EQ(second->keys.size(), 1u);
}

TEST_F(KeySystemTest, PathBufferGrowsToTwiceALongerPath) {
    PlaceKey({50, 50}, *first);
    Init();
    const struct {
        int pathLength;
        size_t bufferSize;
    } cases[] = {{2, 100}, {100, 100}, {120, 240}, {200, 240}, {241, 482}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathLength);
        std::vector<stage::Vector2> path;
        for (int i = 0; i < c.pathLength; ++i) {
            path.emplace_back(static_cast<float>(i) * 0.01f, static_cast<float>(i % 2) * 0.01f);
        }
        SetRopePath(*player->rope(), path);
        ASSERT_EQ(player->rope()->PathLength(), c.pathLength);
        keys.Step();
        EXPECT_EQ(keys.RopePathBufferSize(), c.bufferSize);
    }
}

TEST_F(KeySystemTest, KeyWithoutCheckPointIsReported) {
    stage::SceneLoader::InstantiateTemplate("templates/Key");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "PLEASE ASSIGN A CHECKPOINT TO THE KEY");
}

TEST_F(KeySystemTest, LocksBelongToTheCheckPointTheyAreDrawnOn) {
    Init();
    ASSERT_TRUE(first->keyLock);
    EXPECT_TRUE(first->keyLock->object().transform().IsChildOf(first->transform()));
    EXPECT_FALSE(first->keyLock->object().activeSelf());  // shown only while keys guard the way
}

// An active key spins about its horizontal axis; once let go it turns back to rest.
TEST_F(KeySystemTest, SelectedKeySpinsAndTurnsBackWhenLetGo) {
    Key& key = PlaceKey({4, 0}, *first);
    Init();
    stage::Transform& sprite = key.keySpriteRenderer->transform();
    key.SetSelected(true);
    RunFrames(10);  // 60 degrees
    EXPECT_NEAR(stage::Quaternion::Angle(sprite.localRotation(), stage::Quaternion::identity()),
                60.0f, 0.5f);
    RunFrames(3, 0.04f);  // longer frames turn it further: 96 degrees
    EXPECT_NEAR(stage::Quaternion::Angle(sprite.localRotation(), stage::Quaternion::identity()),
                96.0f, 0.5f);
    RunFrames(6);  // 132 degrees
    EXPECT_NEAR(stage::Quaternion::Angle(sprite.localRotation(), stage::Quaternion::identity()),
                132.0f, 0.5f);
    key.SetSelected(false);
    RunFrames(5);
    EXPECT_NEAR(stage::Quaternion::Angle(sprite.localRotation(), stage::Quaternion::identity()),
                102.0f, 0.5f);
    RunFrames(18);
    EXPECT_EQ(sprite.localRotation(), stage::Quaternion::identity());
}

class LockTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        CheckPoint& cp = PlaceCheckPoint({0, 0});
        lock = cp.object().GetComponentInChildren<Lock>(true);
        ASSERT_NE(lock, nullptr);
        lock->object().SetActive(true);
    }
    float ShackleAngle() const { return lock->lockTopAnchor->rotation().eulerAngles().y; }

    // The level asks every step.
    void Ask(bool unlock, int frames) {
        for (int i = 0; i < frames; ++i) {
            lock->PlayUnlockAnimation(unlock);
            RunFrames(1);
        }
    }

    Lock* lock = nullptr;
};

TEST_F(LockTest, OpensAndClosesWhileAskedEveryStep) {
    Ask(true, 1);
    const stage::SequenceHandle opening = lock->unlockAnimation;
    ASSERT_TRUE(opening.IsRunning());
    Ask(true, 10);
    EXPECT_EQ(lock->unlockAnimation, opening);  // not restarted while it runs
    const float halfway = ShackleAngle();
    EXPECT_GT(halfway, 90.0f);
    EXPECT_LT(halfway, 180.0f);

    Ask(true, 30);
    EXPECT_NEAR(ShackleAngle(), 180.0f, 0.5f);
    EXPECT_NEAR(lock->lockTop->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(lock->lockBottom->color.a, 0.0f, 1e-4f);

    Ask(false, 1);
    EXPECT_FALSE(lock->unlockAnimation.IsRunning());
    ASSERT_TRUE(lock->lockAnimation.IsRunning());
    Ask(false, 30);
    EXPECT_NEAR(lock->lockTop->color.a, 1.0f, 1e-4f);
    const float closed = ShackleAngle();
    EXPECT_TRUE(closed < 0.5f || closed > 359.5f) << closed;
}

// Once an animation has brought the lock where it is asked to be, asking again plays nothing; an
// animation cut short leaves the lock free to be brought there again.
TEST_F(LockTest, ALockThatStandsWhereItIsAskedToBeIsLeftAlone) {
    Ask(true, 30);
    ASSERT_FALSE(lock->unlockAnimation.IsRunning());
    const float opened = ShackleAngle();
    Ask(true, 30);
    EXPECT_FALSE(lock->unlockAnimation.IsRunning());
    EXPECT_EQ(ShackleAngle(), opened);

    Ask(false, 8);  // cut short by opening again
    Ask(true, 1);
    EXPECT_TRUE(lock->unlockAnimation.IsRunning());
    Ask(true, 30);
    Ask(false, 1);
    EXPECT_TRUE(lock->lockAnimation.IsRunning());
}

TEST_F(LockTest, ClosingTurnsBackFromWhereTheOpeningStood) {
    Ask(true, 8);
    const float opened = ShackleAngle();
    const float alpha = lock->lockTop->color.a;
    lock->PlayUnlockAnimation(false);
    EXPECT_NEAR(ShackleAngle(), opened, 0.01f);
    EXPECT_NEAR(lock->lockTop->color.a, alpha, 1e-4f);
    Ask(false, 30);
    EXPECT_NEAR(lock->lockTop->color.a, 1.0f, 1e-4f);
}

}  // namespace

namespace {

// The lock on the second checkpoint rattles once each time a hook comes in while it is shut.
TEST_F(KeySystemTest, ALockedLockRefusesEachHookThatComesIn) {
    Lock& lock = *second->object().GetComponentInChildren<Lock>(true);
    lock.object().SetActive(true);
    const stage::Vector3 rest = lock.transform().localPosition();
    const auto shaking = [&] {
        RunFrames(3);
        return lock.transform().localPosition() != rest;
    };

    lock.HookInsideLocked(false);
    EXPECT_FALSE(shaking());
    lock.HookInsideLocked(true);
    EXPECT_TRUE(shaking());
    RunFrames(30);
    EXPECT_EQ(lock.transform().localPosition(), rest);
    lock.HookInsideLocked(true);  // still there: no second refusal
    EXPECT_FALSE(shaking());
    lock.HookInsideLocked(false);
    lock.HookInsideLocked(true);  // back in again
    EXPECT_TRUE(shaking());
}

}  // namespace
