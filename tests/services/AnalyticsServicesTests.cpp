/*
 * Runs the analytics managers against recording services and checks the exact events they send, in
 * order, in the shared list named sent. The managers are started first, a few frames are run where
 * a start-up check or a fetch has to finish, and the list is cleared so that only the events under
 * test remain. Other tests replace a service factory to serve remote configuration over local HTTP
 * or to look at start options. The last two use the real journal file and the whole Preload scene.
 * Since saved data outlives an engine reset, the order of the passes inside a test can matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/device/HttpDownloader.h"
#include "platform/services/AnalyticsJournal.h"
#include "services/AdjustSDKManager.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/GameAnalyticsSDKManager.h"
#include "services/MaxSDKManager.h"
#include "services/Preload.h"
#include "services/ServicesTest.h"
#include "services/StageAnalyticsManager.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

class AnalyticsServicesTest : public ServicesTest {
protected:
    // The downloader and the journal are shared by the whole process, so they are shut down after
    // every test, also after those that opened neither. This comes before the base class takes
    // down its own set-up.
    void TearDown() override {
        stage::HttpDownloader::Shutdown();
        stage::AnalyticsJournal::Shared().Close();
        ServicesTest::TearDown();
    }
    // Fetches the manager and then empties the list, so anything recorded while it came up is not
    // counted. Call it before sending the events a test wants to compare.
    FirebaseSDKManager& Firebase() {
        FirebaseSDKManager* manager = FirebaseSDKManager::Instance();
        EXPECT_NE(manager, nullptr);
        sent.clear();
        return *manager;
    }
};

// The counters over a whole install: a milestone event comes before the event it counts.
TEST_F(AnalyticsServicesTest, ShownAdvertsCountTowardTheirMilestones) {
    Firebase();
    std::vector<std::string> inter;
    // 21 goes one past the last milestone expected here, to show that nothing more is sent right
    // after 20.
    for (int i = 0; i < 21; ++i) {
        FirebaseSDKManager::SendInter();
    }
    for (const std::string& event : sent) {
        if (event != "firebase:inter") {
            inter.push_back(event);
        }
    }
    EXPECT_EQ(inter, (std::vector<std::string>{"firebase:inter_2", "firebase:inter_5",
                                               "firebase:inter_10", "firebase:inter_20"}));
    // 21 plain events and 4 milestones. The first call sends only the plain event at index 0, so
    // the second call's pair lies at 1 and 2.
    EXPECT_EQ(sent.size(), 25u);
    EXPECT_EQ(sent[1], "firebase:inter_2");
    EXPECT_EQ(sent[2], "firebase:inter");
    EXPECT_EQ(FirebaseSDKManager::InterNumber(), 21);

    sent.clear();
    for (int i = 0; i < 5; ++i) {
        FirebaseSDKManager::SendRewarded();
    }
    // Rewarded adverts have milestones at 1, 2, 3 and 5. The fourth call adds just its plain
    // event, which makes 5 + 4 = 9 in all.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "firebase:rewarded_1", "firebase:rewarded", "firebase:rewarded_2",
                        "firebase:rewarded", "firebase:rewarded_3", "firebase:rewarded",
                        "firebase:rewarded", "firebase:rewarded_5", "firebase:rewarded"}));

    // The counters live in the save store: the next run goes on from them.
    ASSERT_TRUE(Morva::MorDataManager::Save());
    // Saving has to come before this restart, because the counts below are expected to come back
    // from the saved data.
    ShellAssets::Restart();
    EXPECT_EQ(FirebaseSDKManager::InterNumber(), 21);
    EXPECT_EQ(FirebaseSDKManager::RewardedNumber(), 5);
}

TEST_F(AnalyticsServicesTest, OfferAndLevelEventsCarryTheLevelNumber) {
    // Set before the first event, as the senders below take no level argument and read the number
    // from the current level.
    CustomSceneManager::CurrentLevelData()->order = 12;
    Firebase();
    FirebaseSDKManager::SendFirstLaunch();
    FirebaseSDKManager::SendLevelStart();
    FirebaseSDKManager::SendRewardedCoin();
    FirebaseSDKManager::SendRewardedBooster("speed");
    FirebaseSDKManager::SendRewardedChest();
    FirebaseSDKManager::SendContinueRewarded();
    FirebaseSDKManager::SendSecretCharacterRewarded();
    FirebaseSDKManager::SendGameOver();
    StageAnalyticsManager::SendLevelStart();
    GameAnalyticsSDKManager::SendLevelStart();
    // The same level goes out in three forms: the quoted text "12" for Firebase, the bare number
    // 12 for the stage service, and "00012", padded to five digits, for GameAnalytics. The first
    // launch event carries no level.
    const std::string level = "(level_no=\"12\")";
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "firebase:first_launch",
                  "firebase:level_start" + level,
                  "firebase:rewarded_coin" + level,
                  "firebase:speed_rewarded_booster" + level,
                  "firebase:rewarded_chest" + level,
                  "firebase:rewarded_continue" + level,
                  "firebase:rewarded_secret_character" + level,
                  "firebase:game_over" + level,
                  "stage:level_start(level_index=12)",
                  "gameanalytics:progression(status=\"start\",progression01=\"" +
                      std::string(stage::Application::Version()) + "\",progression02=\"00012\")",
              }));
}

TEST_F(AnalyticsServicesTest, AFailedStartUpCheckSkipsEveryEventAndValue) {
    // Has to be set before Firebase() brings the manager up, so that its start-up check already
    // meets the failing status.
    analyticsStatus = 3;
    FirebaseSDKManager& firebase = Firebase();
    // Frames have to pass before the outcome of the check can be read; the error it logs is
    // compared at the end.
    RunFrames(2);
    EXPECT_FALSE(firebase.firebaseReady);
    FirebaseSDKManager::SendInter();
    FirebaseSDKManager::SendRewarded();
    FirebaseSDKManager::SendLevelStart();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(FirebaseSDKManager::InterNumber(), 0) << "no count while not ready";
    EXPECT_EQ(FirebaseSDKManager::RemoteConfigGetValue("crossPromo"), "");
    ASSERT_FALSE(assets.errors.empty());
    EXPECT_EQ(assets.errors.back(),
              "FIREBASE Could not resolve all Firebase dependencies: UnavailableMissing");
}

// Remote configuration reaches the running game from a server; a server that is down leaves the
// fetch incomplete and the bundled value in place.
TEST_F(AnalyticsServicesTest, CrossPromoComesFromTheServerWhenItAnswers) {
    stage::HttpDownloader::Install();
    LocalHttpServer server({{"/config", {200, R"({"crossPromo": "served"})", "", false}}});
    // Nothing listens on this port, so the connection is refused, and the wait below looks for
    // that word in the warnings.
    const std::string down =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/config";
    for (const std::string& url : {server.Url("/config"), down}) {
        // Drops the manager of the pass before, so that this pass starts a new one with the
        // factory set below.
        stage::Engine::Reset();
        ServiceProviders::SetRemoteConfigFactory([&url, &down, this] {
            // Each pass has its own cache file. With a shared one, the value fetched from the
            // server in the first pass could answer for the second, where the server is down.
            return std::make_unique<stage::LocalRemoteConfig>(stage::LocalRemoteConfig::Sources{
                .defaultsPath = assets.data.File("missing.json"),
                .cachePath = assets.data.File(url == down ? "down.json" : "served.json"),
                .url = url,
                .http = {.connectTimeoutSeconds = 2, .timeoutSeconds = 2}});
        });
        EXPECT_EQ(FirebaseSDKManager::RemoteConfigGetValue("crossPromo"), "");
        const FirebaseSDKManager& firebase = Firebase();
        // Ten seconds is well beyond the two-second HTTP limits, so it only ends the wait when
        // neither a result nor a refusal turns up.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // A fetch that fails never sets fetchComplete, so the warning is what ends the wait for
        // the server that is down.
        while (!firebase.fetchComplete && std::chrono::steady_clock::now() < deadline &&
               !std::ranges::any_of(assets.warnings, [](const std::string& w) {
                   return w.find("refused") != std::string::npos;
               })) {
            // The fetch needs both frames, for the game to take in its result, and real time for
            // the network, hence the short sleep after each frame.
            RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        const bool served = url != down;
        EXPECT_EQ(firebase.fetchComplete, served) << url;
        EXPECT_EQ(FirebaseSDKManager::RemoteConfigGetValue("crossPromo"), served ? "served" : "")
            << url;
    }
}

TEST_F(AnalyticsServicesTest, FirstCompletionMilestonesOnlyForTheirLevels) {
    AdjustSDKManager::TouchInstance();
    FacebookSDKManager::TouchInstance();
    RunFrames(1);
    // Both managers have started by now, and what they sent while doing so is dropped.
    sent.clear();
    // Runs over all levels from 0 to one past the last milestone, so an event for a level in
    // between, or for 101, would break the comparison.
    for (int levelNo = 0; levelNo <= 101; ++levelNo) {
        // The current level is kept equal to the argument, so the parameters agree whichever of
        // the two they are taken from.
        CustomSceneManager::CurrentLevelData()->order = levelNo;
        FacebookSDKManager::TrackLevel(levelNo);
        AdjustSDKManager::TrackLevelProgression(levelNo);
    }
    // Ten levels give one event per service, Facebook first because it is called first. The Adjust
    // names change form at level 10: "level8" below it, then "lvl010" with three digits.
    EXPECT_EQ(sent,
              (std::vector<std::string>{"facebook:level_0(level_no=\"0\")",     "adjust:level0",
                                        "facebook:level_1(level_no=\"1\")",     "adjust:level1",
                                        "facebook:level_3(level_no=\"3\")",     "adjust:level3",
                                        "facebook:level_5(level_no=\"5\")",     "adjust:level5",
                                        "facebook:level_8(level_no=\"8\")",     "adjust:level8",
                                        "facebook:level_10(level_no=\"10\")",   "adjust:lvl010",
                                        "facebook:level_30(level_no=\"30\")",   "adjust:lvl030",
                                        "facebook:level_50(level_no=\"50\")",   "adjust:lvl050",
                                        "facebook:level_70(level_no=\"70\")",   "adjust:lvl070",
                                        "facebook:level_100(level_no=\"100\")", "adjust:lvl100"}));
}

TEST_F(AnalyticsServicesTest, AttributionStartsInTheSandboxWhenTheConsoleIsLoggedIn) {
    // Points at the service most recently made by the factory. Ownership goes to the caller of the
    // factory, so the pointer may be used only while that service is alive.
    RecordingAnalytics* started = nullptr;
    ServiceProviders::SetAnalyticsFactory(
        [this, &started](const std::string& service, const std::map<std::string, std::string>&) {
            auto made = std::make_unique<RecordingAnalytics>(service, sent, 0);
            started = made.get();
            return made;
        });
    for (const bool loggedIn : {false, true}) {
        stage::Engine::Reset();
        // The service of the first pass has to be stopped, or the next start would not go through
        // the factory and the checks would see the earlier start options.
        AdjustSDKManager::StopService();
        // Written before TouchInstance, because the start options are made from it at that moment.
        Morva::MorDataManager::SetBool("morva_login", loggedIn);
        AdjustSDKManager::TouchInstance();
        ASSERT_NE(started, nullptr);
        // Sandbox and verbose logging both follow the login flag, while the app key is the same in
        // both passes.
        EXPECT_EQ(started->start_.sandbox, loggedIn);
        EXPECT_EQ(started->start_.verboseLog, loggedIn);
        EXPECT_EQ(started->start_.appKey, "abcdefabcdef");
    }
}

// The real journal: nothing reaches the file before the player has accepted the policy.
TEST_F(AnalyticsServicesTest, TheJournalRecordsOnlyAfterThePolicyIsAccepted) {
    // Takes away the recording services, so that events go through the real ones and into the
    // journal opened next.
    ServiceProviders::ResetFactories();
    ServiceProviders::OpenAnalyticsJournal();
    const std::string path = stage::AnalyticsJournal::Shared().filePath();
    FirebaseSDKManager::TouchInstance();
    RunFrames(2);
    FirebaseSDKManager::SendLevelStart();
    // The file must not exist at all. An empty file would still return a value and fail here.
    EXPECT_FALSE(stage::ReadWholeFile(path).has_value());
    Preload::SetPolicyAccepted(true);
    // The same event as before consent. The early one was sent while the file did not exist, and
    // this one has to be found in it.
    FirebaseSDKManager::SendLevelStart();
    const std::string text = stage::ReadWholeFile(path).value_or("");
    // The searched text closes the parameters but not the record, so further fields may follow. If
    // the file is missing, the text is empty and the search fails with a plain message.
    EXPECT_NE(
        text.find(R"({"service":"firebase","event":"level_start","parameters":{"level_no":"0"})"),
        std::string::npos)
        << text;
}

// A first launch sends "first_launch" once, after the services start and just before the first
// level; a later launch sends none.
TEST_F(AnalyticsServicesTest, OnlyTheFirstLaunchIsReported) {
    Preload::SetPolicyAccepted(true);
    // The order of the passes is part of the test: the second counts as a later launch only
    // because the first one has run and its saved data survives the engine reset.
    for (const bool first : {true, false}) {
        stage::Engine::Reset();
        sent.clear();
        ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Preload"));
        // Enough frames for Preload to start the services and move on to the next scene by itself.
        RunFrames(100);
        EXPECT_TRUE(MaxSDKManager::InstanceExists());
        EXPECT_EQ(std::ranges::count(sent, "firebase:first_launch"), first ? 1 : 0) << first;
        // The first launch goes straight into the level scene "First", a later one into the menu.
        EXPECT_EQ(stage::SceneManager::ActiveSceneName(), first ? "First" : "MainMenu");
    }
}

}  // namespace
