/*
 * Checks what the level complete popup shows and pays after a win: stars counted into a chest,
 * coins flown to the counter, and a booster gift once fifteen stars are reached. Balances are set
 * before the popup opens, because the popup shows the count leading up to a total that is already
 * paid. The tests then start its sequences, step frames of 0.02 s by default, and compare texts,
 * positions and balances. The chest tests at the end check that a due gift is paid exactly once,
 * whichever way the popup goes.
 */
#include "ui/LevelCompletePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "progression/BoosterDataManager.h"
#include "progression/CurrencyManager.h"
#include "services/MaxSDKManager.h"
#include "services/ServiceProviders.h"
#include "ui/PopupScene.h"

namespace {

class LevelCompletePopupTest : public PopupSceneTest {
protected:
    // The level pays its win before it opens the popup.
    LevelCompletePopup& OpenAfterWin(std::int64_t starsBefore, std::int64_t starsPaid,
                                     std::int64_t coinsBefore, int coinsPaid) {
        // Both balances must hold the final amounts before Open, since the popup works backwards
        // from them: 12 stars and 3 paid give a counter of 15, and the count then starts at 12.
        CurrencyManager::SetStarNumber(starsBefore + starsPaid);
        CurrencyManager::SetCoinNumber(coinsBefore + coinsPaid);
        return Open<LevelCompletePopup>("templates/LevelCompletePopup");
    }
    // Runs the main sequence to its end on the popup, recording every star text shown.
    std::vector<std::string> Play(LevelCompletePopup& popup,
                                  std::vector<stage::Ref<stage::Transform>> coins, int nCoins,
                                  std::int64_t nStars = 3) {
        // A text is recorded only when it differs from the last one, and the final text is added
        // once more after the sequence ends. A count from 0 to 3 therefore gives "3/15" twice at
        // the end of the list.
        std::vector<std::string> texts;
        const auto handle =
            popup.StartSequence(popup.PlayAnimation(std::move(coins), nCoins, nStars));
        // The limit of 200 frames, 4 s at the default step, keeps a sequence that never ends from
        // hanging the test; the expectation after the loop then reports it.
        for (int frame = 0; frame < 200 && handle.IsRunning(); ++frame) {
            const std::string& shown = popup.starText->text();
            if (texts.empty() || texts.back() != shown) {
                texts.push_back(shown);
            }
            RunFrames(1);
        }
        EXPECT_FALSE(handle.IsRunning());
        texts.push_back(popup.starText->text());
        return texts;
    }
};

TEST_F(LevelCompletePopupTest, StarsOfAFirstWinCountIntoTheChestOneByOne) {
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 40, 0);
    const std::vector<std::string> texts = Play(popup, {}, 0);
    EXPECT_EQ(texts.front(), "0/15");
    EXPECT_EQ(texts, (std::vector<std::string>{"0/15", "1/15", "2/15", "3/15", "3/15"}));
    EXPECT_FLOAT_EQ(popup.starBar->fillAmount(), 3.0f / 15.0f);
    for (const auto& star : popup.starImages) {
        EXPECT_FALSE(Shown(star.Get()));  // each went into the chest
    }
}

TEST_F(LevelCompletePopupTest, AReplayStillCountsUpToTheCounter) {
    // A replay pays no stars, yet the count starts three below the counter.
    LevelCompletePopup& popup = OpenAfterWin(9, 0, 40, 0);
    // The counter holds 9 and the default of three stars is played, so the first text is 9 - 3 =
    // 6.
    const std::vector<std::string> texts = Play(popup, {}, 0);
    EXPECT_EQ(texts.front(), "6/15");
    EXPECT_EQ(texts.back(), "9/15");
}

TEST_F(LevelCompletePopupTest, StarsWaitForThePopupToSettle) {
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 0, 0);
    // The resting place is read before the sequence starts, so that any later movement can be told
    // from it.
    const stage::Vector2 rest = popup.starImages[0]->rectTransform().anchoredPosition();
    popup.StartSequence(popup.PlayAnimation({}, 0, 3));
    RunFrames(12);  // 0.24 s
    EXPECT_EQ(popup.starImages[0]->rectTransform().anchoredPosition(), rest);
    // This brings the time to 0.32 s, so the first star has to leave between 0.24 s and 0.32 s.
    RunFrames(4);
    EXPECT_NE(popup.starImages[0]->rectTransform().anchoredPosition(), rest);
}

TEST_F(LevelCompletePopupTest, CarriedCoinsFlyIntoTheCounterWhichThenShowsTheBalance) {
    std::vector<stage::Ref<stage::Transform>> coins;
    stage::Object& dude = stage::Object::Create("Dude");
    dude.transform().SetPosition({1.0f, -2.0f, 0.0f});
    for (int i = 0; i < 2; ++i) {
        // The coins are children of the dude, as when carried, so the test can see that the flight
        // detaches them.
        stage::Object& coin = stage::Object::Create("Coin", &dude.transform());
        coins.emplace_back(coin.transform());
    }
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 100, 2);
    // The list is copied into the sequence and the test keeps its own, which it needs to inspect
    // the same coins after they land. The balance is already 102, so the text starts at 102 - 2 =
    // 100.
    popup.StartSequence(popup.PlayAnimation(coins, 2, 3));
    EXPECT_EQ(popup.coinText->text(), "100");
    RunFrames(120);
    EXPECT_EQ(popup.coinText->text(), "102");
    // The counter sits on the screen while the coins move in the world, so its position is
    // converted through the camera before the two are compared.
    const stage::Vector3 counter =
        camera->ScreenToWorldPoint(popup.coinEndPos->transform().position());
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->parent(), nullptr);  // left behind by the dude
        EXPECT_NEAR(coin->position().x, counter.x, 1e-4f);
        EXPECT_NEAR(coin->position().y, counter.y, 1e-4f);
        EXPECT_NEAR(coin->position().z, counter.z, 1e-4f);
    }
}

TEST_F(LevelCompletePopupTest, WithoutCoinsTheCounterShowsTheBalanceUnchanged) {
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 55, 0);
    std::vector<std::string> shown;
    popup.StartSequence(popup.PlayAnimation({}, 0, 3));
    for (int i = 0; i < 120; ++i) {
        // The text is read before each frame, so the very first value after the start is checked
        // too.
        shown.push_back(popup.coinText->text());
        RunFrames(1);
    }
    for (const std::string& text : shown) {
        EXPECT_EQ(text, "55");
    }
}

TEST_F(LevelCompletePopupTest, RewardedCoinsStartFromTheButtonAndLandOnTheCounter) {
    // After a watched advert the balance already holds ten times the level's coins.
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 100, 4 + 40);
    RunFrames(20);
    const size_t childrenBefore = popup.transform().children().size();
    popup.StartSequence(popup.SendRewardedCoinAnimation(4));
    // The balance is 100 + 44 = 144, and the text steps back only by the four coins that fly, not
    // by the 40 that were added.
    EXPECT_EQ(popup.coinText->text(), "140");
    const auto& children = popup.transform().children();
    // One new child of the popup is expected for each flying coin. This has to be an assertion,
    // because the lines below read the last child as a coin.
    ASSERT_EQ(children.size(), childrenBefore + 4);
    EXPECT_EQ(children.back()->position(), popup.coinStartPos->transform().position());
    RunFrames(40);
    EXPECT_EQ(popup.coinText->text(), "144");
    EXPECT_EQ(children.back()->position(), popup.coinEndPos->transform().position());
}

TEST_F(LevelCompletePopupTest, TheLevelsSequencesEndQuietlyWhenThePopupGoes) {
    // The sequences run on the level's component, which outlives the popup. Destroying the popup
    // therefore does not take their runner away, and they have to end by themselves instead of
    // touching an object that is gone.
    stage::Component& level = stage::Object::Create("Level").AddComponent<stage::Component>();
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 10, 2);
    const auto count = level.StartSequence(popup.PlayAnimation({}, 2, 3));
    const auto flight = level.StartSequence(popup.SendRewardedCoinAnimation(2));
    RunFrames(20);
    stage::Destroy(popup.object());
    RunFrames(60);
    EXPECT_FALSE(count.IsRunning());
    EXPECT_FALSE(flight.IsRunning());
}

TEST_F(LevelCompletePopupTest, TheRewardedCoinButtonPulsesBetweenFullAndATenthMore) {
    LevelCompletePopup& popup = OpenAfterWin(0, 3, 0, 0);
    // Both starting values lie outside the pulse's range of 1.0 to 1.1, so the first sample
    // replaces them.
    float smallest = 2.0f;
    float largest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        RunFrames(1);
        const float x = popup.rewardedCoinButton->transform().localScale().x;
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
    }
    EXPECT_NEAR(smallest, 1.0f, 1e-3f);
    EXPECT_NEAR(largest, 1.1f, 1e-3f);
}

// Sums the three booster kinds, so a test can check the size of a gift without knowing which kind
// was drawn.
std::int32_t BoostersOwned() {
    return BoosterDataManager::NumberOfSpeed() + BoosterDataManager::NumberOfShield() +
           BoosterDataManager::NumberOfDoubleDude();
}

TEST_F(LevelCompletePopupTest, EveryFifteenStarsTheChestFallsDueAndTheCountNeverGoesBelowZero) {
    // One win and its expected outcome. The first text is the counter less three, but not below
    // zero: 14 + 3 = 17 starts at 14, while 1 + 0 would start at -2 and is held at 0. A counter
    // that reaches 15 makes the chest due and keeps the rest, so 17 leaves 2.
    struct Case {
        std::int64_t before;
        std::int64_t paid;
        std::vector<std::string> texts;
        bool chest;
        std::int64_t counterAfter;
    };
    const Case cases[] = {
        {12, 3, {"12/15", "13/15", "14/15", "15/15", "15/15"}, true, 0},
        {14, 3, {"14/15", "15/15", "16/15", "17/15", "17/15"}, true, 2},
        {0, 3, {"0/15", "1/15", "2/15", "3/15", "3/15"}, false, 3},
        // A replay after a chest left one star: it pays none and counts from nothing.
        {1, 0, {"0/15", "1/15", "1/15"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        LevelCompletePopup& popup = OpenAfterWin(c.before, c.paid, 0, 0);
        std::vector<std::string> texts = Play(popup, {}, 0);
        EXPECT_EQ(texts, c.texts);
        EXPECT_GE(popup.starBar->fillAmount(), 0.0f);
        // The fifteen stars of a due chest are already taken off here, although the text still
        // shows the full count, such as "17/15" with a counter of 2.
        EXPECT_EQ(CurrencyManager::StarNumber(), c.counterAfter);
        EXPECT_EQ(Shown(popup.chestRewardedButton.Get()), c.chest);
        EXPECT_EQ(popup.giftOwed(), c.chest);
        // Each popup is removed before the next case opens its own, so only one is alive at a
        // time.
        stage::Destroy(popup.object());
        RunFrames(1);
    }
}

TEST_F(LevelCompletePopupTest, ADueChestHidesContinueForThreeSeconds) {
    LevelCompletePopup& popup = OpenAfterWin(12, 3, 0, 0);
    popup.StartSequence(popup.PlayAnimation({}, 0, 3));
    EXPECT_FALSE(Shown(popup.continueButton.Get()));
    RunFrames(145);  // 2.9 s
    EXPECT_FALSE(Shown(popup.continueButton.Get()));
    // The button has to appear between 2.9 s and 3.1 s after the start.
    RunFrames(10);
    EXPECT_TRUE(Shown(popup.continueButton.Get()));
}

class ChestGiftTest : public LevelCompletePopupTest {
protected:
    // Opens the popup with 12 + 3 = 15 stars and plays the count to its end, so the caller gets a
    // popup whose chest is due and still shut.
    LevelCompletePopup& DueChest() {
        LevelCompletePopup& popup = OpenAfterWin(12, 3, 0, 0);
        Play(popup, {}, 0);
        return popup;
    }
};

TEST_F(ChestGiftTest, AChestLeftShutIsPaidOnceWhenThePopupGoes) {
    LevelCompletePopup& popup = DueChest();
    EXPECT_EQ(BoostersOwned(), 0) << "paid only as the popup goes";
    stage::Destroy(popup.object());
    RunFrames(1);
    EXPECT_EQ(BoostersOwned(), 2);
    // Together with the total of two, this proves that both boosters are of one kind and not one
    // each of two kinds.
    const bool oneKind = BoosterDataManager::NumberOfSpeed() == 2 ||
                         BoosterDataManager::NumberOfShield() == 2 ||
                         BoosterDataManager::NumberOfDoubleDude() == 2;
    EXPECT_TRUE(oneKind);
}

TEST_F(ChestGiftTest, AWatchedVideoOpensTheChestIntoTwoBoostersOfTheKindShown) {
    // Covers both moments at which the gift can be paid. After 20 frames the show is still running
    // and the gift is owed until the popup goes; after 150 it has been paid already. Both rounds
    // must end with two boosters, not none or four.
    for (const bool closeDuringShow : {false, true}) {
        SCOPED_TRACE(closeDuringShow ? "closed during the show" : "show to its end");
        VideoReady(true);
        // The two rounds share one save, so the boosters of the first must be cleared before the
        // second is counted.
        BoosterDataManager::SetNumberOfSpeed(0);
        BoosterDataManager::SetNumberOfShield(0);
        BoosterDataManager::SetNumberOfDoubleDude(0);
        LevelCompletePopup& popup = DueChest();
        popup.chestRewardedButton->onClick().Invoke();
        // The video takes some frames to play and close, so this waits up to 4 s for the kind to
        // be chosen.
        for (int i = 0; i < 40 && popup.boosterGift() == nullptr; ++i) {
            RunFrames(1, 0.1f);
        }
        ASSERT_NE(popup.boosterGift(), nullptr) << "the chest opens";
        EXPECT_FALSE(popup.chestRewardedButton->interactable());
        popup.chestRewardedButton->onClick().Invoke();  // pressed again: no second chest
        RunFrames(closeDuringShow ? 20 : 150);
        // The kind is read while the popup is alive, since it is needed after the popup has been
        // destroyed.
        const auto kind = popup.boosterGift();
        EXPECT_EQ(popup.giftOwed(), closeDuringShow);
        stage::Destroy(popup.object());
        RunFrames(1);
        EXPECT_EQ(BoosterDataManager::NumberOf(kind), 2);
        EXPECT_EQ(BoostersOwned(), 2);
        // The ads manager and its factory are dropped so that the next round's VideoReady builds a
        // new manager with its own script.
        stage::Destroy(MaxSDKManager::Instance()->object());
        RunFrames(1);
        ServiceProviders::ResetFactories();
    }
}

TEST_F(ChestGiftTest, AVideoClosedEarlyLeavesTheChestShutAndItsGiftOwed) {
    VideoReady(false);
    LevelCompletePopup& popup = DueChest();
    popup.chestRewardedButton->onClick().Invoke();
    // These 4 s match the longest wait of the test above, so a chest that was going to open would
    // have done so.
    RunFrames(40, 0.1f);
    EXPECT_EQ(popup.boosterGift(), nullptr);
    EXPECT_TRUE(popup.giftOwed());
    EXPECT_EQ(BoostersOwned(), 0);
}

}  // namespace
