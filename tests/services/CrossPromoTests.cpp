/*
 * Tests the promotion panel from its list of videos to the press of its button: which video is
 * shown, whether it is streamed or read from a local copy, and what is saved. A panel test
 * prepares the saved lists or a canned remote value, starts the service with Remote() and then
 * builds the panel with Screen(), which also runs the panel's first frame. Frames are stepped by
 * hand, and the outcome is read from the log, the saved lists, the data folder and the addresses
 * given to the URL opener. Videos that must really download come from a server inside the test.
 */
#include "services/CrossPromoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/device/HttpDownloader.h"
#include "platform/ui/Button.h"
#include "services/CrossPromoDownloadManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/ServicesTest.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

using Morva::MorDataManager;

namespace {

// Remote configuration with one canned value of "crossPromo"; a fetch completes at once unless
// it is told never to answer.
class CannedRemoteConfig : public stage::RemoteConfigProvider {
public:
    CannedRemoteConfig(std::string value, bool answers)
        : value_(std::move(value)), answers_(answers) {}
    // The callback runs inside this call, before it returns. With `answers_` false it is dropped
    // without being called, so the caller has to get on by its own time limit.
    void FetchAndActivate(std::function<void(stage::FetchOutcome)> done) override {
        if (answers_) {
            done(stage::FetchOutcome::Completed);
        }
    }
    // Follows the same flag as the fetch, so the status agrees with whether the callback ran.
    stage::LastFetchStatus lastFetchStatus() const override {
        return answers_ ? stage::LastFetchStatus::Success : stage::LastFetchStatus::Pending;
    }
    // The canned value is returned even when the fetch never answers; a key other than RemoteKey
    // gives an empty string.
    std::string GetValue(const std::string& key) const override {
        return key == CrossPromoManager::RemoteKey ? value_ : "";
    }

private:
    std::string value_;
    bool answers_;
};

// Binary mode keeps the bytes unchanged, so a downloaded video can be compared with the fixture
// byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

LocalHttpServer::Reply Serve(const std::string& body, int status = 200) {
    LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Read once, while the program's globals are initialised. The tests use it as the body served, as
// the content of a ready local copy and, through its size, to set a download limit that is too
// small.
const std::string TinyVideo = ReadFile(std::string(SKYROPE_FIXTURE_DIR) + "/video/tiny.mp4");

class CrossPromoTest : public ServicesTest {
protected:
    // The base fixture goes first and is taken down last, so the downloader, the reachability and
    // the opener are set up inside its lifetime.
    void SetUp() override {
        ServicesTest::SetUp();
        stage::HttpDownloader::Install();
        stage::Application::SetInternetReachability(
            stage::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Records the address instead of opening it and reports success. The lambda holds `this`,
        // which is why TearDown() must replace it before the fixture is destroyed.
        stage::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        stage::HttpDownloader::Shutdown();
        stage::Application::SetUrlOpener({});
        ServicesTest::TearDown();
    }

    // The remote value, then the analytics and remote configuration service started with it.
    void Remote(std::string value, bool answers = true) {
        // The factory has to be in place before the service is touched, since the service is
        // started with it. The lambda holds copies, so it can still be called after this
        // function's arguments are gone.
        ServiceProviders::SetRemoteConfigFactory(
            [value, answers] { return std::make_unique<CannedRemoteConfig>(value, answers); });
        FirebaseSDKManager::TouchInstance();
    }
    // Builds the remote value as JSON text. One pair ("v", "m") gives
    // {"CrossPromo":[{"marketUrl":"m","videoUrl":"v"}]}, and an empty argument gives an empty list
    // under the same key.
    static std::string PromoList(const std::vector<std::pair<std::string, std::string>>& entries) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [video, market] : entries) {
            list.push_back({{"videoUrl", video}, {"marketUrl", market}});
        }
        return nlohmann::json{{"CrossPromo", list}}.dump();
    }

    // A screen with the promotion panel: the player, the panel and its button.
    CrossPromoManager& Screen() {
        stage::Object& screen = stage::Object::Create("Promo Screen");
        // The object is inactive while its parts are added and switched on only once the player,
        // the panel and the button are assigned, so the manager does not start with unset
        // pointers.
        screen.SetActive(false);
        stage::Object& panel = stage::Object::Create("Panel", &screen.transform());
        auto& manager = screen.AddComponent<CrossPromoManager>();
        manager.myVideoPlayer = &screen.AddComponent<stage::VideoPlayer>();
        manager.myVideoPlayer->SetPlayOnAwake(false);
        manager.crossPromoPanel = &panel;
        manager.gotoMarketButton = &screen.AddComponent<stage::Button>();
        screen.SetActive(true);
        // This frame counts towards any time limit a test measures: 0.05 s have passed when
        // Screen() returns.
        RunFrames(1, 0.05f);  // it starts
        return manager;
    }

    // Matches a whole line, including its "info: " or "warning: " prefix; a line that merely
    // contains the text does not count.
    bool Logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }
    // Returns a copy, so a later change to the stored list does not alter what a test has already
    // read.
    static std::vector<std::string> Saved(const char* key) {
        return *MorDataManager::GetStringList(key);
    }

    LogCapture log;
    std::vector<std::string> opened;
};

TEST_F(CrossPromoTest, ALocalCopyIsNamedByTheAddressInTheDataFolder) {
    struct Case {
        std::string url;
        std::string name;
    };
    const Case cases[] = {
        {"http://a.b/c.mp4", "aHR0cDovL2EuYi9jLm1wNA==.mp4"},
        // "?" bytes make a '/' in Base64, written as '_'
        {"http://h/???", "aHR0cDovL2gvPz8_.mp4"},
    };
    // The second address holds three '?' characters. Standard Base64 would put a '/' into the
    // name, and that would be taken as a folder separator.
    for (const Case& c : cases) {
        EXPECT_EQ(CrossPromoDownloadManager::UrlToVideoPath(c.url),
                  stage::JoinPath(stage::Application::PersistentDataPath(), c.name));
    }
}

TEST_F(CrossPromoTest, AFirstShowingWaitsForTheListSavesItDownloadsAndPlaysTheVideo) {
    // Both addresses serve the same bytes because the test does not fix which video is chosen; it
    // works from `selectedVideoIdx` and compares the download with the same fixture either way.
    LocalHttpServer server({{"/one.mp4", Serve(TinyVideo)}, {"/two.mp4", Serve(TinyVideo)}});
    const std::string one = server.Url("/one.mp4");
    const std::string two = server.Url("/two.mp4");
    Remote(PromoList({{one, "https://store.example/one"}, {two, "https://store.example/two"}}));
    CrossPromoManager& promo = Screen();
    EXPECT_FALSE(promo.crossPromoPanel->activeSelf());

    ASSERT_TRUE(RunFramesUntil([&] { return promo.crossPromoPanel->activeSelf(); }));
    EXPECT_EQ(Saved("videoUrls"), (std::vector<std::string>{one, two}));
    EXPECT_EQ(Saved("marketLinks"),
              (std::vector<std::string>{"https://store.example/one", "https://store.example/two"}));
    // Reading the list again after a restart shows that it was saved, not just kept in memory.
    ShellAssets::Restart();  // the lists reached the save file
    EXPECT_EQ(Saved("videoUrls").size(), 2u);
    EXPECT_TRUE(Logged("info: CrossPromo: nVideos2"));
    const std::string shown = (*promo.videoUrls)[static_cast<size_t>(promo.selectedVideoIdx)];
    // The line names the web address. Once a local copy exists the same line names the file path
    // instead, and that is how the tests tell the two sources apart.
    EXPECT_TRUE(Logged("info: Show Video: " + shown));  // streamed, not yet a local copy
    EXPECT_TRUE(promo.myVideoPlayer->isPlaying());

    // The chosen video was downloaded whole beside the save.
    ASSERT_TRUE(RunFramesUntil([&] { return CrossPromoDownloadManager::IsVideoExist(shown); }));
    EXPECT_EQ(ReadFile(CrossPromoDownloadManager::UrlToVideoPath(shown)), TinyVideo);
    EXPECT_TRUE(Logged("info: CrossPromo: Video Done - True"));

    promo.GoToMarket();
    // The two lists run in parallel: the link opened must have the same index as the video shown.
    EXPECT_EQ(opened, std::vector<std::string>{
                          (*promo.marketLinks)[static_cast<size_t>(promo.selectedVideoIdx)]});
}

TEST_F(CrossPromoTest, ASavedVideoShowsAtOnceAndPlaysFromItsLocalCopy) {
    const std::string url = "http://127.0.0.1:9/kept.mp4";
    MorDataManager::GetStringList("videoUrls")->push_back(url);
    MorDataManager::GetStringList("marketLinks")->push_back("https://store.example/kept");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the panel looks for it.
    std::ofstream(CrossPromoDownloadManager::UrlToVideoPath(url), std::ios::binary) << TinyVideo;
    // The remote side never answers, so a panel that opens here can only have used the saved
    // lists.
    Remote("", false);
    CrossPromoManager& promo = Screen();
    ASSERT_TRUE(RunFramesUntil([&] { return promo.crossPromoPanel->activeSelf(); }));
    EXPECT_TRUE(Logged("info: Show Video: " + CrossPromoDownloadManager::UrlToVideoPath(url)));
    EXPECT_FALSE(Logged("info: CrossPromo: Firebase Fetch Complete")) << "the refresh still waits";
    // The video already has a local copy, so nothing was queued for download.
    EXPECT_TRUE(CrossPromoDownloadManager::Instance()->videoUrls.empty());
}

// Closing the screen while its video still prepares: the player's later error must find no
// listener left behind by the showing that was waiting for it.
TEST_F(CrossPromoTest, AScreenClosedWhileItsVideoPreparesLeavesNoListenerBehind) {
    const std::string url = "http://127.0.0.1:9/kept.mp4";
    MorDataManager::GetStringList("videoUrls")->push_back(url);
    MorDataManager::GetStringList("marketLinks")->push_back("https://store.example/kept");
    // The file exists, so the panel treats it as the local copy and hands it to the player; its
    // content makes the player fail later.
    std::ofstream(CrossPromoDownloadManager::UrlToVideoPath(url), std::ios::binary)
        << "not a video";
    Remote("", false);
    CrossPromoManager& promo = Screen();
    // Taken before the manager is destroyed, because the player has to be looked at afterwards
    // through something other than the manager.
    const stage::Ref<stage::VideoPlayer> player = promo.myVideoPlayer;
    ASSERT_TRUE(Logged("info: Show Video: " + CrossPromoDownloadManager::UrlToVideoPath(url)));
    ASSERT_EQ(player->errorReceived.Count(), 1u) << "the showing waits for the player";
    // Destroys the manager component, not its whole object. The player on the same object lives
    // on, and the check after the next frame confirms it before its listeners are counted.
    stage::Destroy(promo);
    RunFrames(1);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->errorReceived.Count(), 0u);
    RunFrames(20, 0.05f);  // the player fails on the broken file with nobody listening
}

TEST_F(CrossPromoTest, WithoutAListTheRefreshWaitsTwoSecondsAndNothingShows) {
    Remote("", false);  // never fetched
    CrossPromoManager& promo = Screen();
    // Screen() ran one frame, so 39 frames of 0.05 s make 1.95 s, just under the limit. The three
    // frames further down bring it to 2.10 s, just over.
    RunFrames(38, 0.05f);  // with the frame it started in, 1.95 s
    EXPECT_FALSE(Logged("info: CrossPromo: Firebase Fetch Complete"));
    RunFrames(3, 0.05f);
    EXPECT_TRUE(Logged("info: CrossPromo: Firebase Fetch Complete"));
    // After the wait the panel goes on with the value it can get, here an empty string. That is
    // logged as a warning and leaves no video to choose, so the panel stays closed.
    EXPECT_TRUE(Logged("warning: CrossPromo: Empty JSON"));
    EXPECT_TRUE(Logged("info: Cross Promo: No Video Urls Found"));
    EXPECT_FALSE(promo.crossPromoPanel->activeSelf());
    promo.GoToMarket();
    EXPECT_TRUE(opened.empty()) << "no video chosen: the button does nothing";
}

TEST_F(CrossPromoTest, AMalformedOrRepeatingListChangesNothingItKnows) {
    const std::string kept = "http://127.0.0.1:9/kept.mp4";
    MorDataManager::GetStringList("videoUrls")->push_back(kept);
    MorDataManager::GetStringList("marketLinks")->push_back("https://store.example/kept");
    struct Case {
        std::string value;
        std::vector<std::string> urls;
        std::vector<std::string> links;
        std::string logged;  // the start of a line logged
    };
    const std::string fresh = "http://127.0.0.1:9/fresh.mp4";
    // The cases run in order on the same saved lists. The two malformed values must leave the
    // single kept entry alone. The last case repeats that address with another link, which is
    // ignored, and adds one new pair; it changes the lists, so it has to stay last.
    const Case cases[] = {
        {"{\"CrossPromo\": [",
         {kept},
         {"https://store.example/kept"},
         "error: CrossPromo: FireBase Parse Error2: "},
        {"{\"Other\": []}",
         {kept},
         {"https://store.example/kept"},
         "error: CrossPromo: FireBase Parse Error2: "},
        {PromoList({{kept, "https://store.example/other"}, {fresh, "https://store.example/fresh"}}),
         {kept, fresh},
         {"https://store.example/kept", "https://store.example/fresh"},
         "info: CrossPromo: nVideos2"},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and lasts through all the cases; without this a line from
        // an earlier case could satisfy the check.
        log.lines.clear();
        Remote(c.value);
        CrossPromoManager& promo = Screen();
        RunFrames(3, 0.05f);
        EXPECT_EQ(Saved("videoUrls"), c.urls) << c.value;
        EXPECT_EQ(Saved("marketLinks"), c.links) << c.value;
        // Only the start is compared, because the parse error line goes on with further text.
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
            return line.starts_with(c.logged);
        })) << c.value;
        // The next case is a new launch: a new screen and a new service.
        stage::Destroy(promo.object());
        // The service must go too: Remote() sets a new factory, but a service still running would
        // keep the provider of the previous case.
        stage::Destroy(FirebaseSDKManager::Instance()->object());
        RunFrames(1);
    }
}

TEST_F(CrossPromoTest, AFailedDownloadLeavesNoFileAndIsTriedAgainLater) {
    LocalHttpServer server({{"/big.mp4", Serve(TinyVideo)}, {"/gone.mp4", Serve("no", 404)}});
    CrossPromoDownloadManager& downloads = *CrossPromoDownloadManager::Instance();
    // Set before anything is queued, so the first video fails on its size while the second fails
    // on its 404 reply. Both kinds of failure are covered in one run.
    downloads.downloadOptions.maxBytes = TinyVideo.size() / 2;  // cut off half way
    const std::string big = server.Url("/big.mp4");
    const std::string gone = server.Url("/gone.mp4");
    CrossPromoDownloadManager::DownloadVideo(big);
    CrossPromoDownloadManager::DownloadVideo(big);  // queued once
    CrossPromoDownloadManager::DownloadVideo(gone);
    EXPECT_EQ(downloads.videoUrls.size(), 2u);
    // Counts afresh at each call, so the wait below ends once both downloads have failed.
    const auto failures = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.starts_with("error: CrossPromo: Request Error = ");
        });
    };
    ASSERT_TRUE(RunFramesUntil([&] { return failures() == 2; }));
    // Two requests for two addresses: the repeated one was not fetched twice, and a failure does
    // not set off a new attempt by itself.
    EXPECT_EQ(server.received().size(), 2u) << "one at a time, each once";
    // Looks through the whole folder, not just at the two expected names, so a partial file under
    // another name containing ".mp4" is found as well.
    for (const auto& entry :
         std::filesystem::directory_iterator(stage::Application::PersistentDataPath())) {
        EXPECT_EQ(entry.path().string().find(".mp4"), std::string::npos)
            << entry.path() << " was left behind";
    }
    // Not a local copy, so a later showing queues it again.
    EXPECT_FALSE(CrossPromoDownloadManager::IsVideoExist(big));
    // 1,048,576 bytes, meant to leave room for the whole fixture. The same address is accepted
    // again, so its earlier failure did not leave it marked as queued.
    downloads.downloadOptions.maxBytes = 1u << 20;
    CrossPromoDownloadManager::DownloadVideo(big);
    ASSERT_TRUE(RunFramesUntil([&] { return CrossPromoDownloadManager::IsVideoExist(big); }));
}

}  // namespace
