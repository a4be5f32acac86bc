/*
 * Plays through the booster offer shown before an attempt, pressing booster buttons and reading
 * back their state, the total price and the coin text. A press can end in three ways: an owned
 * booster comes out of stock, coins are set aside for one, or the RewardedBooster window offers a
 * video. The stored stock and coins are what the popup works from, so tests that need them set
 * them before Offer. The tutorial test covers which buttons can be pressed at each step.
 */
#include "ui/BoosterPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopupScene.h"
#include "framework/MorDataManager.h"
#include "platform/core/World.h"
#include "platform/services/ScriptedAdsProvider.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "services/MaxSDKManager.h"
#include "services/ServiceProviders.h"
#include "ui/RewardedBooster.h"

namespace {

class BoosterPopupTest : public PopupSceneTest {
protected:
    BoosterPopup& Offer() { return Open<BoosterPopup>("templates/BoosterPopup"); }
    static std::string Balance(const BoosterPopup& popup) { return popup.coinText->text(); }
    // Null when no video offer is open, which the tests use to tell that it has closed.
    static RewardedBooster* NoMoneyWindow() { return stage::FindObjectOfType<RewardedBooster>(); }
};

TEST_F(BoosterPopupTest, AnOwnedBoosterIsTakenFromStockAndGivenBackForFree) {
    BoosterDataManager::SetNumberOfSpeed(2);
    // 40 coins would cover the price of 25, so a balance that stays at 40 shows that stock is used
    // before coins.
    CurrencyManager::SetCoinNumber(40);
    BoosterPopup& popup = Offer();
    BoosterPopup::BoosterButton& speed = popup.speedBoosterButton;
    EXPECT_FALSE(speed.priceText->object().activeSelf()) << "an owned kind shows its count";
    popup.OnBoosterButtonClicked(speed);
    EXPECT_TRUE(speed.Activated());
    EXPECT_EQ(speed.amountLeftText->text(), "1");
    EXPECT_EQ(Balance(popup), "40");
    popup.OnBoosterButtonClicked(speed);
    EXPECT_FALSE(speed.Activated());
    EXPECT_EQ(speed.amountLeftText->text(), "2");
    EXPECT_EQ(Balance(popup), "40");
    EXPECT_EQ(speed.buttonBackground->color(), popup.boosterButtonColor);
}

TEST_F(BoosterPopupTest, CoinsBuyWhatTheyCoverAndNoMoreOpensTheVideoOffer) {
    CurrencyManager::SetCoinNumber(30);
    BoosterPopup& popup = Offer();
    EXPECT_TRUE(popup.speedBoosterButton.priceText->object().activeSelf());
    popup.OnBoosterButtonClicked(popup.speedBoosterButton);
    EXPECT_TRUE(popup.speedBoosterButton.selected);
    EXPECT_EQ(popup.TotalPrice(), 25);
    // The popup shows 30 - 25 = 5, while the stored coins stay at 30 until the attempt starts.
    // TotalPrice holds the difference, and giving the booster back returns it to 0.
    EXPECT_EQ(Balance(popup), "5");
    EXPECT_EQ(popup.speedBoosterButton.buttonBackground->color(), popup.boosterButtonSelectedColor);

    popup.OnBoosterButtonClicked(popup.shieldBoosterButton);  // 25 + 25 is more than 30
    EXPECT_FALSE(popup.shieldBoosterButton.Activated());
    EXPECT_NE(NoMoneyWindow(), nullptr);
    EXPECT_EQ(popup.TotalPrice(), 25);

    popup.OnBoosterButtonClicked(popup.speedBoosterButton);  // bought, then given back
    EXPECT_EQ(popup.TotalPrice(), 0);
    EXPECT_EQ(Balance(popup), "30");
    EXPECT_EQ(CurrencyManager::CoinNumber(), 30) << "nothing is paid before the attempt starts";
}

TEST_F(BoosterPopupTest, AWatchedVideoGivesTheBoosterOnceForGoodAndAClosedOneGivesNothing) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        VideoReady(watched);
        BoosterPopup& popup = Offer();
        RunFrames(1);
        popup.OnBoosterButtonClicked(popup.shieldBoosterButton);
        RewardedBooster* window = NoMoneyWindow();
        ASSERT_NE(window, nullptr);
        window->rewardedButton->onClick().Invoke();
        EXPECT_FALSE(popup.closeButtons.front()->interactable()) << "while the video plays";
        window->rewardedButton->onClick().Invoke();  // a second press while it plays
        // Waits at most 40 frames of 0.1 s, about 4 s of game time, so a window that never closes
        // fails the check below and does not hang the test.
        for (int i = 0; i < 40 && NoMoneyWindow() != nullptr; ++i) {
            RunFrames(1, 0.1f);
        }
        EXPECT_EQ(NoMoneyWindow(), nullptr);
        EXPECT_EQ(popup.shieldBoosterButton.selectedByRewarded, watched);
        EXPECT_TRUE(popup.closeButtons.front()->interactable());
        // Pressing again tells the two passes apart: a booster earned by video cannot be given
        // back and stays on, while after a closed video the press still activates nothing.
        popup.OnBoosterButtonClicked(popup.shieldBoosterButton);
        EXPECT_EQ(popup.shieldBoosterButton.Activated(), watched) << "a video's booster stays on";
        EXPECT_EQ(popup.shieldBoosterButton.currentAmount, 0);
        EXPECT_EQ(popup.TotalPrice(), 0);
        // The popup and the ads manager are removed and the factories reset, so the next pass
        // starts with its own scripted video and not the one from this pass.
        stage::Destroy(popup.object());
        stage::Destroy(MaxSDKManager::Instance()->object());
        RunFrames(1);
        ServiceProviders::ResetFactories();
    }
}

TEST_F(BoosterPopupTest, TheTutorialLetsOnlyItsBoosterBePressedThenPointsAtPlay) {
    // 25 coins pay for exactly one booster, the one the tutorial asks for.
    CurrencyManager::SetCoinNumber(25);
    BoosterPopup& popup = Offer();
    popup.ShowTutorial(1);  // shield
    EXPECT_TRUE(popup.TutorialMode());
    EXPECT_FALSE(popup.closeButtons.front()->interactable());
    EXPECT_FALSE(popup.speedBoosterButton.button->interactable());
    EXPECT_TRUE(popup.shieldBoosterButton.button->interactable());
    EXPECT_FALSE(popup.doubleDudeBoosterButton.button->interactable());
    EXPECT_TRUE(popup.tutorialFingerImage->object().activeSelf());

    popup.OnBoosterButtonClicked(popup.shieldBoosterButton);
    EXPECT_TRUE(popup.shieldBoosterButton.selected);
    EXPECT_FALSE(popup.shieldBoosterButton.button->interactable()) << "the choice stays";
    EXPECT_TRUE(popup.closeButtons.front()->interactable());
    // Once the booster is chosen, the finger must sit at the position the popup keeps for the play
    // button.
    auto* hand = popup.tutorialFingerImage->GetComponent<stage::RectTransform>();
    EXPECT_EQ(hand->anchoredPosition(), popup.playButtonFingerPos->anchoredPosition());
}

}  // namespace
