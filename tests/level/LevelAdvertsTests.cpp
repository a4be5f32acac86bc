/*
 * Plays whole levels against scripted advert and analytics services and checks when adverts show,
 * what they pay and which events are sent. A test adjusts the script first, then brings the
 * service managers up and runs frames so that the adverts load, and only then loads a level,
 * because the level start already asks for an advert and reports itself. From there it acts
 * through the popups' buttons and reads the results from the managers, the level state and the
 * shared list of sent events. The last test swaps the scripted services for the build's own and
 * reads the events back from a file.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "framework/MorDataManager.h"
#include "level/LevelOutcome.h"
#include "level/LevelSceneTest.h"
#include "platform/core/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/services/ScriptedAdsProvider.h"
#include "progression/CurrencyManager.h"
#include "services/AdjustSDKManager.h"
#include "services/BuildSettings.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/MaxSDKManager.h"
#include "services/Preload.h"
#include "services/ServiceProviders.h"
#include "support/ScriptedServices.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"

namespace {

// A level with the services in place: a scripted ads network with both adverts loaded, and
// analytics services that record what they are sent.
class LevelAdvertsTest : public LevelSceneTest, protected ScriptedServices {
protected:
    void SetUp() override {
        // The scene comes up before the services are installed, and TearDown undoes the two in
        // reverse, so the services are gone before the scene is.
        LevelSceneTest::SetUp();
        Install();
    }
    void TearDown() override {
        Uninstall();
        LevelSceneTest::TearDown();
    }

    // Brings up the four service managers and lets 30 frames pass for loading. Changes to the
    // script must come before this call, because the adverts load within those frames.
    MaxSDKManager& Adverts() {
        MaxSDKManager* manager = MaxSDKManager::Instance();
        FirebaseSDKManager::TouchInstance();
        FacebookSDKManager::TouchInstance();
        AdjustSDKManager::TouchInstance();
        RunFrames(30);  // set up, both adverts loaded
        EXPECT_TRUE(manager->IsInterReady());
        // Drops the events of the start-up itself, so that a test can compare the list from its
        // first entry.
        sent.clear();
        return *manager;
    }
    // Fails the first sending of ThreeDecks with one dude arriving at the middle deck.
    GameOverPopup& FailWithOneArrived() {
        // Two of the three dudes die before the sending, so one arrives where two are needed. That
        // one arrival is what makes the popup offer to continue; with nobody arrived there is no
        // offer.
        LoadLevel("ThreeDecks");
        KillADude(*level->dudes());
        KillADude(*level->dudes());
        SendTo(1);
        EXPECT_TRUE(level->levelStateNow().missionFailed);
        GameOverPopup* popup = stage::FindObjectOfType<GameOverPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

TEST_F(LevelAdvertsTest, ALevelStartReportsItselfThenRefillsTheAdverts) {
    Adverts();
    LoadLevel("ThreeDecks", 7);
    const std::string seven = "(level_no=\"7\")";
    // Guards the iterator arithmetic below, which needs at least four entries. Events after the
    // fourth are left unchecked.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{
                  "facebook:level_start" + seven, "firebase:level_start" + seven,
                  "stage:level_start(level_index=7)",
                  "gameanalytics:progression(status=\"start\",progression01=\"" +
                      std::string(stage::Application::Version()) + "\",progression02=\"00007\")"}));
}

// At a start, an interstitial shows only when the rate-us prompt is not due, the timer has run
// out and one is loaded.
TEST_F(LevelAdvertsTest, AnInterstitialShowsAtAStartOnlyWhenAllowed) {
    struct Case {
        const char* name;
        int order;
        // Goes into the manager's countdown: 0 means it has run out, while 0.5 still holds the
        // advert back.
        float timer;
        bool loaded;
        bool shown;
    };
    const Case cases[] = {
        {"due", 1, 0.0f, true, true},
        {"timer running", 1, 0.5f, true, false},
        {"rate-us due at level 15", 15, 0.0f, true, false},
        {"nothing loaded", 1, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        // Each row begins from a reset engine with the saved data unloaded, so that an advert
        // shown or a level played in one row does not sway the next.
        stage::Engine::Reset();
        AdjustSDKManager::StopService();
        Morva::MorDataManager::Unload();
        // Has to be set before the manager gets its frames, since they do the loading.
        script.interstitial.loadFailures = c.loaded ? 0 : 100;
        MaxSDKManager& manager = *MaxSDKManager::Instance();
        RunFrames(30);
        // Written after the 30 frames and right before the level load, so that the start sees the
        // row's own value.
        manager.interCountDown = c.timer;
        // The count is compared as a difference: a shown advert must raise it by exactly one, and
        // a withheld one must leave it alone.
        const int interNumber = FirebaseSDKManager::InterNumber();
        LoadLevel("ThreeDecks", c.order);
        EXPECT_EQ(manager.ShowingInter(), c.shown) << c.name;
        EXPECT_EQ(FirebaseSDKManager::InterNumber(), interNumber + (c.shown ? 1 : 0)) << c.name;
    }
}

TEST_F(LevelAdvertsTest, AWatchedContinueVideoCarriesOnWithTheArrivedDudes) {
    MaxSDKManager& manager = Adverts();
    GameOverPopup& popup = FailWithOneArrived();
    ASSERT_TRUE(popup.continueRewardedContainer->object().activeSelf());
    // The level start and the failure have sent events of their own; without them the first entry
    // is the one the click sends.
    sent.clear();
    popup.continueRewardedButton->onClick().Invoke();
    EXPECT_TRUE(manager.ShowingRewarded());
    // Restart is locked while the video plays, so the player cannot restart the level underneath a
    // reward still to come.
    EXPECT_FALSE(popup.restartButton->interactable());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "firebase:rewarded_continue(level_no=\"1\")");
    RunFrames(80);  // the video plays and pays
    EXPECT_FALSE(level->levelStateNow().missionFailed);
    EXPECT_EQ(Deck(1).arrivedDudeNumber, 1) << "the dude at the target stays there";
    EXPECT_EQ(level->checkPoints().currentCheckPoint, &Deck(0));
    EXPECT_EQ(stage::FindObjectOfType<GameOverPopup>(), nullptr);
}

TEST_F(LevelAdvertsTest, AContinueVideoClosedEarlyGivesTheRestartBack) {
    // The video still loads and opens but ends without a reward, so the level must stay failed and
    // the restart button must work again.
    script.rewarded.watched = false;
    Adverts();
    GameOverPopup& popup = FailWithOneArrived();
    popup.continueRewardedButton->onClick().Invoke();
    EXPECT_FALSE(popup.restartButton->interactable());
    RunFrames(80);
    EXPECT_TRUE(popup.restartButton->interactable());
    EXPECT_TRUE(level->levelStateNow().missionFailed);
}

TEST_F(LevelAdvertsTest, TheContinueOfferWithoutAVideoDoesNothing) {
    // Only the rewarded video fails to load. The click must then leave no trace: no advert, no
    // locked restart button and not even an analytics event.
    script.rewarded.loadFailures = 100;
    MaxSDKManager& manager = *MaxSDKManager::Instance();
    FirebaseSDKManager::TouchInstance();
    RunFrames(30);
    GameOverPopup& popup = FailWithOneArrived();
    sent.clear();
    popup.continueRewardedButton->onClick().Invoke();
    EXPECT_FALSE(manager.ShowingRewarded());
    EXPECT_TRUE(popup.restartButton->interactable());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelAdvertsTest, FailingWithNobodyArrivedMakesNoOffer) {
    Adverts();
    LoadLevel("ThreeDecks");
    // Kills all three dudes, so nobody can arrive and the popup has nothing to continue with; the
    // restart stays on offer.
    for (int i = 0; i < 3; ++i) {
        KillADude(*level->dudes());
    }
    SendTo(1);
    GameOverPopup* popup = stage::FindObjectOfType<GameOverPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->continueRewardedContainer->object().activeSelf());
    EXPECT_TRUE(popup->restartButton->object().activeSelf());
    // Searched for rather than compared with the front, because the events of the level start are
    // still in the list.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "firebase:game_over(level_no=\"1\")"),
              sent.end());
}

TEST_F(LevelAdvertsTest, OnlyAFirstWinOfAMilestoneLevelIsReported) {
    // Level 1: the booster offer of later levels would stand between the test and the win.
    const std::string adjustLevel1 = "adjust:" + BuildSettings::Text("AdjustLevel1Token");
    struct Case {
        int order;
        bool reported;
    };
    // The same level is won twice. Unlike the interstitial cases, this loop does not unload the
    // saved data, so the second pass finds the level already won and must report nothing to either
    // service.
    for (const Case c : {Case{1, true}, Case{1, false}}) {
        stage::Engine::Reset();
        AdjustSDKManager::StopService();
        Adverts();
        LoadLevel("TwoDecks", c.order);
        SendTo(1);
        ASSERT_TRUE(level->levelStateNow().missionCompleted);
        const auto reported = [this](const std::string& event) {
            return std::find(sent.begin(), sent.end(), event) != sent.end();
        };
        EXPECT_EQ(reported("facebook:level_1(level_no=\"1\")"), c.reported) << c.order;
        EXPECT_EQ(reported(adjustLevel1), c.reported) << c.order;
    }
}

TEST_F(LevelAdvertsTest, LeavingAWonLevelShowsAnInterstitialWhenOneIsDue) {
    MaxSDKManager& manager = Adverts();
    LoadLevel("TwoDecks", 1);
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    RunFrames(20);
    LevelCompletePopup* popup = stage::FindObjectOfType<LevelCompletePopup>();
    ASSERT_NE(popup, nullptr);
    // Set just before the click, so that the frames spent waiting for the popup play no part in
    // whether an advert is due.
    manager.interCountDown = 0.0f;
    popup->continueButton->onClick().Invoke();
    EXPECT_TRUE(manager.ShowingInter());
    RunFrames(10);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Level2");
    EXPECT_TRUE(manager.ShowingInter()) << "the advert stays over the next level's load";
}

TEST_F(LevelAdvertsTest, AWatchedCoinVideoPaysTenTimesTheCoinsCarriedHome) {
    Adverts();
    LoadLevel("TwoDecks", 1);
    stage::Object& coin = stage::Object::Create("Coin");
    // Hands every dude the same coin object, which spares the test a ride through real coins. The
    // outcome counts carriers, so one shared coin is enough.
    for (DudeNode* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
        node->value->collectedCoin = coin.transform();
    }
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    RunFrames(20);
    LevelCompletePopup* popup = stage::FindObjectOfType<LevelCompletePopup>();
    ASSERT_NE(popup, nullptr);
    const int carried = stage::FindObjectOfType<LevelOutcome>()->GetNumberOfCollectedCoins();
    ASSERT_GT(carried, 0);
    ASSERT_TRUE(popup->rewardedCoinButton->object().activeSelf());
    // Read after the win has settled, so the difference below is the video's payment alone: 3
    // carried coins must add 30.
    const std::int64_t before = CurrencyManager::CoinNumber();
    sent.clear();
    popup->rewardedCoinButton->onClick().Invoke();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "firebase:rewarded_coin(level_no=\"1\")");
    RunFrames(80);
    EXPECT_EQ(CurrencyManager::CoinNumber(), before + 10 * carried);
    // With the button gone, the same win cannot be paid for a second time.
    EXPECT_FALSE(popup->rewardedCoinButton->object().activeSelf());
}

// This build's own services end to end: a session's events land in the analytics file in the
// order they happened, each under its service's name.
TEST_F(LevelAdvertsTest, TheAnalyticsFileHoldsASessionInOrder) {
    // Undoes the scripted providers that SetUp installed. It must come before the managers are
    // touched, so that they are made with the build's own.
    ServiceProviders::ResetFactories();
    ServiceProviders::OpenAnalyticsJournal();
    Preload::SetPolicyAccepted(true);
    MaxSDKManager::TouchInstance();
    FirebaseSDKManager::TouchInstance();
    FacebookSDKManager::TouchInstance();
    AdjustSDKManager::TouchInstance();
    RunFrames(2);
    LoadLevel("TwoDecks", 1);
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);

    std::vector<std::string> events;
    // A file that cannot be read gives an empty text and so no events, which fails the comparison
    // below instead of stopping at the missing value.
    std::istringstream text(
        stage::ReadWholeFile(stage::AnalyticsJournal::Shared().filePath()).value_or(""));
    for (std::string line; std::getline(text, line);) {
        // The file holds one JSON object per line, so each line is parsed by itself.
        const auto json = nlohmann::json::parse(line);
        events.push_back(json["service"].get<std::string>() + ":" +
                         json["event"].get<std::string>());
    }
    stage::AnalyticsJournal::Shared().Close();
    // Compares the whole list, so an extra, missing or swapped event fails. The two level_1
    // entries come from the win, which is the first one of a milestone level.
    EXPECT_EQ(events, (std::vector<std::string>{"facebook:activate_app", "facebook:level_start",
                                                "firebase:level_start", "stage:level_start",
                                                "gameanalytics:progression", "facebook:level_1",
                                                "adjust:level_1"}));
}

}  // namespace
