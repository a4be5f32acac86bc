#include "level/LevelSceneTest.h"
#include "level/TutorialFinger.h"

using stage::Vector2;

namespace {

// TutorialDecks: the ThreeDecks fixture with a tutorial path from the hook (0.3, 4.6) down to
// the middle deck's touch area, ending at (0, -2.6).
class LevelTutorialTest : public LevelSceneTest {
protected:
    TutorialFinger* Tutorial() const { return stage::FindObjectOfType<TutorialFinger>(); }
    bool HintShown() const { return Tutorial()->tapAndHold->activeSelf(); }
};

TEST_F(LevelTutorialTest, TheHookFollowsTheTracedPathAndThenOnlyTheDudesCanBeSent) {
    LoadLevel("TutorialDecks");
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_FALSE(HintShown());

    // A finger beside the path drags the hook along the path, not to the finger.
    const Vector2 start = Hook();
    for (int i = 0; i <= 20; ++i) {
        Finger(Vector2::Lerp(start, {1.2f, 1.0f}, i / 20.0f), true);
        RunFrames(1);
    }
    RunFrames(2);  // the hook moves in the fixed steps after the frame that read the finger
    EXPECT_NEAR(Hook().x, 0.2f, 0.05f);
    EXPECT_NEAR(Hook().y, 1.0f, 0.05f);
    EXPECT_FALSE(HintShown());

    // Traced to the end: the rope is rebuilt along the path and the hint shows.
    for (int i = 0; i <= 20; ++i) {
        Finger(Vector2::Lerp({1.2f, 1.0f}, {0.0f, -2.9f}, i / 20.0f), true);
        RunFrames(1);
    }
    Finger({0.0f, -2.9f}, false);
    RunFrames(2);
    EXPECT_TRUE(Tutorial()->FingerMovementCompleted());
    EXPECT_TRUE(HintShown());
    EXPECT_NEAR(Hook().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Hook().y, -2.6f, 1e-4f);
    EXPECT_EQ(RopeStateNow(), RopeState::CanMoveAndCanSend);

    // A press on the hook neither grabs it nor sends anyone.
    for (int i = 0; i < 30; ++i) {
        Finger(Hook() + Vector2{0.0f, -0.2f * static_cast<float>(i > 0)}, true);
        RunFrames(1);
    }
    Finger(Hook(), false);
    RunFrames(1);
    EXPECT_NEAR(Hook().y, -2.6f, 1e-4f);
    EXPECT_EQ(Deck(0).arrivedDudeNumberCounter, 3);

    // A hold elsewhere sends them; once they reach the middle deck the tutorial is gone.
    HoldToSend(150);
    RunFrames(60);
    EXPECT_EQ(level->checkPoints().currentCheckPoint.Get(), &Deck(1));
    EXPECT_EQ(Tutorial(), nullptr);
}

}  // namespace
