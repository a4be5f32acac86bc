/*
 * Tests the advert manager against a scripted network: loading, showing, the countdown between
 * interstitials and the reports sent to the analytics services. A test changes `script` first and
 * then calls Manager(), which starts the manager and runs frames until the first loads have had
 * time to finish. After that, time moves only through stepped frames, and the scripted network
 * raises its events in them. The counts of load requests in `ads` show when the manager asked for
 * an advert again.
 */
#include "services/MaxSDKManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/SceneManager.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/ServicesTest.h"

namespace {

constexpr float Frame = 0.125f;  // exact in binary, so 30 s is a whole number of frames

class MaxSDKManagerTest : public ServicesTest {
protected:
    // The manager set up, both adverts loaded.
    MaxSDKManager& Manager() {
        // The check is not a fatal one because GoogleTest's ASSERT macros need a function that
        // returns void.
        MaxSDKManager* manager = MaxSDKManager::Instance();
        EXPECT_NE(manager, nullptr);
        RunFrames(1, 0.0f);  // the network's initialised event
        // The conversion to int cuts off a part of a frame, so one more is added to reach the end
        // of the fill time.
        RunFrames(static_cast<int>(script.interstitial.fillSeconds / Frame) + 1, Frame);
        return *manager;
    }
    // Runs whole frames only, so times should be multiples of 0.125 s: 2.75 s is 22 frames, while
    // a remainder would be dropped.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / Frame), Frame); }
};

TEST_F(MaxSDKManagerTest, StartUpSetsUpTheThreeKindsOnce) {
    MaxSDKManager& manager = Manager();
    EXPECT_EQ(manager.interAdId, "1111111111111111");
    EXPECT_TRUE(manager.setupDone);
    EXPECT_TRUE(ads->hasUserConsent());
    EXPECT_TRUE(ads->IsBannerShowing());
    EXPECT_TRUE(manager.IsInterReady());
    EXPECT_TRUE(manager.IsRewardedReady());
    EXPECT_EQ(ads->interstitialLoads(), 1);
    // The event may be raised again; the load count must stay at one, so the set-up is not
    // repeated.
    ads->initialised.Invoke();  // a second initialised event
    EXPECT_EQ(ads->interstitialLoads(), 1);
}

// The 30 s count only in level scenes, and not while an advert is on screen.
TEST_F(MaxSDKManagerTest, InterstitialTimerCountsRealTimeInLevelsOnly) {
    script.interstitial.showSeconds = 10.0f;
    MaxSDKManager& manager = Manager();
    // Set after Manager(), whose own frames would otherwise already have used up part of the
    // countdown.
    manager.interCountDown = MaxSDKManager::InterInterval;
    RunSeconds(29.0f);
    EXPECT_FALSE(manager.IsInterTimerCompleted());

    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("MainMenu"));
    RunSeconds(5.0f);
    // 29 of the 30 s ran in a level scene, so 1 s is left, and five seconds in the menu take
    // nothing from it. One more second in a level finishes it.
    EXPECT_FLOAT_EQ(manager.interCountDown, 1.0f);
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("First"));
    RunSeconds(1.0f);
    EXPECT_TRUE(manager.IsInterTimerCompleted());

    manager.ShowInter();
    EXPECT_TRUE(manager.ShowingInter());
    // The countdown goes back to 30 as soon as the advert is shown, and once more when it closes,
    // so the interval is measured from the closing.
    EXPECT_FLOAT_EQ(manager.interCountDown, 30.0f);
    RunSeconds(5.0f);
    EXPECT_FLOAT_EQ(manager.interCountDown, 30.0f) << "no count while it shows";
    RunSeconds(5.0f);
    EXPECT_FALSE(manager.ShowingInter());
    // One frame may already have been counted after the closing, hence the tolerance of one frame.
    EXPECT_NEAR(manager.interCountDown, 30.0f, Frame) << "set back when it closed";
    EXPECT_EQ(ads->interstitialLoads(), 2) << "the next one loads when it closes";
}

TEST_F(MaxSDKManagerTest, WatchingARewardedVideoResetsTheInterstitialTimer) {
    MaxSDKManager& manager = Manager();
    manager.interCountDown = 0.0f;
    // The countdown starts at zero, so an interstitial would be due. Showing the video sets it
    // back to 30, and the two seconds run afterwards cannot use that up.
    manager.ShowRewarded([](bool) {});
    EXPECT_TRUE(manager.ShowingRewarded());
    EXPECT_FLOAT_EQ(manager.interCountDown, 30.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(manager.ShowingRewarded());
    EXPECT_FALSE(manager.IsInterTimerCompleted());
}

// Every order the network may raise its events in gives the caller exactly one result.
TEST_F(MaxSDKManagerTest, RewardedResultIsDeliveredExactlyOnce) {
    struct Case {
        const char* name;
        stage::ScriptedAdKind rewarded;
        bool result;
    };
    // A reward counts only if it arrives before the hidden event. Once the result is given, a
    // later event must not add another: after "hidden then reward" the answer stays false, and a
    // failure followed by hidden still gives one answer.
    const Case cases[] = {
        {"reward then hidden", {.watched = true, .rewardBeforeHidden = true}, true},
        {"hidden then reward", {.watched = true, .rewardBeforeHidden = false}, false},
        {"closed early", {.watched = false}, false},
        {"display failed", {.displayFailures = 1}, false},
        {"display failed, then hidden",
         {.displayFailures = 1, .hiddenAfterDisplayFailure = true},
         false},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh engine and a new manager. The whole rewarded script is
        // replaced too, so no failure count carries over from the case before.
        stage::Engine::Reset();
        script.rewarded = c.rewarded;
        MaxSDKManager& manager = Manager();
        // A list rather than a single flag, because comparing it with one element catches a
        // missing result and a doubled one as well as a wrong one.
        std::vector<bool> results;
        manager.ShowRewarded([&results](bool watched) { results.push_back(watched); });
        RunSeconds(2.0f);
        EXPECT_EQ(results, std::vector<bool>{c.result}) << c.name;
        EXPECT_FALSE(manager.ShowingRewarded()) << c.name << ": the music and timer go on";
        EXPECT_FALSE(manager.rewardedCallback) << c.name;
    }
}

TEST_F(MaxSDKManagerTest, ADisplayFailureOfAnInterstitialClearsItsFlag) {
    script.interstitial.displayFailures = 1;
    MaxSDKManager& manager = Manager();
    manager.ShowInter();
    // The flag is set at the request and not at the network's answer, so it has to be taken back
    // when the failure arrives in the next frame.
    EXPECT_TRUE(manager.ShowingInter());
    RunFrames(1, Frame);
    EXPECT_FALSE(manager.ShowingInter());
    EXPECT_FALSE(MaxSDKManager::AdvertOnScreen());
    EXPECT_EQ(ads->interstitialLoads(), 2) << "loaded again at once";
}

TEST_F(MaxSDKManagerTest, ShowRewardedWithNothingLoadedDoesNothing) {
    // Far more failures than this short test can use up, so no rewarded advert ever becomes ready.
    script.rewarded.loadFailures = 100;
    MaxSDKManager& manager = Manager();
    FirebaseSDKManager::TouchInstance();
    manager.interCountDown = 12.0f;
    // Cleared after the service has started, so that a report found later can only come from the
    // call under test.
    sent.clear();
    bool called = false;
    ASSERT_FALSE(manager.IsRewardedReady());
    manager.ShowRewarded([&called](bool) { called = true; });
    // Frames of zero length let waiting events arrive without moving the countdown, so 12 must
    // remain exactly.
    RunFrames(2, 0.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(manager.rewardedCallback);
    EXPECT_FALSE(manager.ShowingRewarded());
    EXPECT_FLOAT_EQ(manager.interCountDown, 12.0f);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(FirebaseSDKManager::RewardedNumber(), 0);
}

TEST_F(MaxSDKManagerTest, AFailedLoadIsAskedForAgainAfterThreeRealSeconds) {
    script.interstitial.loadFailures = 2;
    MaxSDKManager& manager = Manager();  // the first load failed one frame ago
    EXPECT_EQ(ads->interstitialLoads(), 1);
    // With the frame that has already passed this makes 2.875 s, short of the three seconds. Two
    // more frames bring it to 3.125 s, and the second request goes out.
    RunSeconds(2.75f);
    EXPECT_EQ(ads->interstitialLoads(), 1);
    RunSeconds(0.25f);
    EXPECT_EQ(ads->interstitialLoads(), 2);
    // The second load fails as well: its fill time, another three-second wait and a small margin
    // lead to the third request, which succeeds after its own fill time.
    RunSeconds(3.0f + script.interstitial.fillSeconds + 0.25f);
    EXPECT_EQ(ads->interstitialLoads(), 3);
    RunSeconds(script.interstitial.fillSeconds + 0.25f);
    EXPECT_TRUE(manager.IsInterReady());
}

TEST_F(MaxSDKManagerTest, ShownAdvertsAreReportedInOrder) {
    MaxSDKManager& manager = Manager();
    AdjustSDKManager::TouchInstance();
    FacebookSDKManager::TouchInstance();
    FirebaseSDKManager::TouchInstance();
    // The stored number is raised to 1 so that the report must carry the next one, "inter_2".
    FirebaseSDKManager::SetInterNumber(1);
    sent.clear();
    // No frame runs between the two calls, so their reports come strictly in call order. The
    // revenue lines come last, because the network raises those events in the frame that follows.
    manager.ShowInter();
    manager.ShowRewarded([](bool) {});
    RunFrames(1, 0.0f);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "adjust:inter1", "facebook:inter(level_no=\"0\")", "firebase:inter_2",
                        "firebase:inter", "adjust:rewa01", "firebase:rewarded_1",
                        "firebase:rewarded", "facebook:rewarded(level_no=\"0\")",
                        // revenue paid, at the next frame
                        "adjust:ad_revenue(source=\"applovin_max_sdk\",revenue=0.01,currency="
                        "\"USD\",network=\"Scripted\",ad_unit=\"1111111111111111\",placement="
                        "\"\")",
                        "adjust:ad_revenue(source=\"applovin_max_sdk\",revenue=0.01,currency="
                        "\"USD\",network=\"Scripted\",ad_unit=\"2222222222222222\",placement="
                        "\"\")"}));
}

TEST_F(MaxSDKManagerTest, CheckAdInventoryAsksOnlyForWhatIsMissing) {
    MaxSDKManager& manager = Manager();
    // Both adverts are loaded already, so nothing is asked for.
    manager.CheckAdInventory();
    EXPECT_EQ(ads->interstitialLoads(), 1);
    manager.ShowInter();
    // The interstitial is in use and no longer in stock, yet the check must still not ask for a
    // new one until it closes.
    RunSeconds(0.25f);  // shown, not yet closed
    manager.CheckAdInventory();
    EXPECT_EQ(ads->interstitialLoads(), 1) << "a network ignores a load while one shows";
    EXPECT_EQ(ads->rewardedLoads(), 1);
}

}  // namespace
