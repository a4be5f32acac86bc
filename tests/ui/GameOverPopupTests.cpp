/*
 * Checks the game over popup by time: which of restart and the continue offer is shown, how the
 * countdown runs out, and how the background fades in. The offer tests call ShowContinueOffer
 * before running frames, so their timings count from there. A frame lasts 0.02 s unless a test
 * passes its own length.
 */
#include "ui/GameOverPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/PopupScene.h"

namespace {

class GameOverPopupTest : public PopupSceneTest {};

TEST_F(GameOverPopupTest, WithoutAnArrivedDudeOnlyRestartShowsAtOnce) {
    GameOverPopup& popup = Open<GameOverPopup>("templates/GameOverPopup");
    popup.ShowContinueOffer(false);
    RunFrames(1);
    EXPECT_TRUE(Shown(popup.restartButton.Get()));
    EXPECT_FALSE(Shown(popup.continueRewardedContainer.Get()));
}

TEST_F(GameOverPopupTest, TheContinueOfferCountsDownFiveSecondsBesideALateRestart) {
    GameOverPopup& popup = Open<GameOverPopup>("templates/GameOverPopup");
    popup.ShowContinueOffer(true);
    RunFrames(1);
    EXPECT_TRUE(Shown(popup.continueRewardedContainer.Get()));
    EXPECT_FALSE(Shown(popup.restartButton.Get()));
    EXPECT_EQ(popup.countDownText->text(), "5");
    EXPECT_NEAR(popup.countDownBar->fillAmount(), 1.0f, 0.01f);

    RunFrames(51);  // 1.02 s
    EXPECT_EQ(popup.countDownText->text(), "4");
    // The first frame only starts the clock, so these 51 make 1.02 s and a fill of 0.796. One
    // frame is worth 0.004 of the bar, more than the tolerance, so being a frame off fails.
    EXPECT_NEAR(popup.countDownBar->fillAmount(), 1.0f - 1.02f / 5.0f, 1e-3f);
    RunFrames(100);  // 3.02 s
    EXPECT_TRUE(Shown(popup.restartButton.Get()));
    EXPECT_EQ(popup.countDownText->text(), "2");
    RunFrames(98);  // 4.98 s
    EXPECT_TRUE(Shown(popup.continueRewardedContainer.Get()));
    RunFrames(2);
    EXPECT_EQ(popup.countDownText->text(), "0");
    EXPECT_FALSE(Shown(popup.continueRewardedContainer.Get()));
    EXPECT_TRUE(Shown(popup.restartButton.Get()));  // the offer goes, restart stays
}

TEST_F(GameOverPopupTest, TheBackgroundFadesInToItsAuthoredColour) {
    GameOverPopup& popup = Open<GameOverPopup>("templates/GameOverPopup");
    const stage::Color authored = popup.backgroundImage->color();
    RunFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(popup.backgroundImage->color().a, 0.0f);
    EXPECT_FLOAT_EQ(popup.backgroundImage->color().r, authored.r);
    // Two frames of 0.05 s after the start reach half the authored alpha, which puts the whole
    // fade at 0.2 s.
    RunFrames(2, 0.05f);
    EXPECT_NEAR(popup.backgroundImage->color().a, authored.a * 0.5f, 1e-4f);
    RunFrames(3, 0.05f);
    EXPECT_EQ(popup.backgroundImage->color(), authored);
}

}  // namespace
