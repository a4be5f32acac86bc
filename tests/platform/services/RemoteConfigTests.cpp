/*
 * Checks which source a LocalRemoteConfig takes its values from: the defaults file, the cached
 * file over it, and a fetched answer over both. The fixture writes the defaults into a temporary
 * folder and serves canned answers from a local HTTP server. A test may add a cache file, then
 * builds a config from Sources and, where a fetch matters, runs frames until the callback has
 * fired. The downloader is installed before a test body starts and shut down before the engine is.
 * A refused answer has to leave both the values and the cache file as they were.
 */
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono_literals;
using stage::FetchOutcome;
using stage::HttpDownloader;
using stage::LastFetchStatus;
using stage::LocalRemoteConfig;

class RemoteConfigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpDownloader::Install();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a config reads it.
        std::ofstream(Defaults()) << R"({"crossPromo": "bundled", "speed": 2})";
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so the downloader stops while the engine is still up.
        HttpDownloader::Shutdown();
        EngineTest::TearDown();
    }

    std::string Defaults() const { return folder_.File("defaults.json"); }
    std::string Cache() const { return folder_.File("cache.json"); }
    // An empty path gives an empty url, which a config takes as having nothing to fetch. The
    // limits of 1 s and 1000 bytes are what the /slow and /big answers run into.
    LocalRemoteConfig::Sources Sources(const std::string& path) const {
        return {.defaultsPath = Defaults(),
                .cachePath = Cache(),
                .url = path.empty() ? "" : server_.Url(path),
                .http = {.connectTimeoutSeconds = 1, .timeoutSeconds = 1, .maxBytes = 1000}};
    }

    // Runs frames until the fetch answers, for at most 10 s.
    static std::optional<FetchOutcome> Fetch(LocalRemoteConfig& config) {
        // Stays empty if the deadline passes, which then fails the caller's comparison with an
        // expected outcome.
        std::optional<FetchOutcome> outcome;
        config.FetchAndActivate([&outcome](FetchOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome.has_value()) << "answers come in a frame, not inside the call";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            // Gives the request real time to progress between frames.
            std::this_thread::sleep_for(2ms);
        }
        return outcome;
    }

    TempDataFolder folder_;
    // /deep is well-formed JSON refused for its 40 levels, and /big has 2018 bytes, about twice
    // maxBytes.
    LocalHttpServer server_{{
        {"/good", {200, R"({"crossPromo": "served", "enabled": true})", "", false}},
        {"/array", {200, R"(["crossPromo"])", "", false}},
        {"/broken", {200, R"({"crossPromo": )", "", false}},
        {"/nested", {200, R"({"crossPromo": {"videos": []}})", "", false}},
        {"/deep", {200, std::string(40, '[') + std::string(40, ']'), "", false}},
        {"/big", {200, "{\"crossPromo\": \"" + std::string(2000, 'x') + "\"}", "", false}},
        {"/slow", {200, "{}", "", true}},
        {"/error", {500, "oops", "", false}},
    }};
};

TEST_F(RemoteConfigTest, DefaultsThenCacheThenAGoodAnswer) {
    std::ofstream(Cache()) << R"({"crossPromo": "cached"})";
    LocalRemoteConfig config(Sources("/good"));
    EXPECT_EQ(config.GetValue("crossPromo"), "cached");
    // The cache lacks this key, so the default shows through: sources are merged key by key. The
    // number 2 is read back as text.
    EXPECT_EQ(config.GetValue("speed"), "2");
    EXPECT_EQ(config.GetValue("unknown"), "");
    EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Pending);

    EXPECT_EQ(Fetch(config), FetchOutcome::Completed);
    EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("crossPromo"), "served");
    EXPECT_EQ(config.GetValue("enabled"), "true");
    EXPECT_EQ(config.GetValue("speed"), "2");

    // The next run starts from the answer, cached.
    const LocalRemoteConfig nextRun(Sources(""));
    EXPECT_EQ(nextRun.GetValue("crossPromo"), "served");
}

TEST_F(RemoteConfigTest, RefusedAnswersKeepTheValuesInUse) {
    std::ofstream(Cache()) << R"({"crossPromo": "cached"})";
    const std::string down = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
    struct Case {
        const char* path;
        const char* logged;  // a part of the warning
    };
    for (const Case& c :
         {Case{"/array", "not a JSON object"}, Case{"/broken", "not JSON"},
          Case{"/nested", "'crossPromo' is not a text"}, Case{"/deep", "nests deeper"},
          Case{"/big", "larger than 1000"}, Case{"/slow", "timed out"},
          Case{"/error", "HTTP status 500"}, Case{"", "onnect"}}) {
        // Made anew for each case, so the last line checked below belongs to this case.
        LogCapture log;
        auto sources = Sources(c.path);
        // An empty url would complete with the local values, so the last case is pointed at a port
        // where the connection fails.
        if (sources.url.empty()) {
            sources.url = down + "/";
        }
        LocalRemoteConfig config(sources);
        EXPECT_EQ(Fetch(config), FetchOutcome::Faulted) << c.path;
        EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Failure) << c.path;
        EXPECT_EQ(config.GetValue("crossPromo"), "cached") << c.path;
        ASSERT_FALSE(log.lines.empty()) << c.path;
        EXPECT_NE(log.lines.back().find(c.logged), std::string::npos) << log.lines.back();
        EXPECT_EQ(stage::ReadWholeFile(Cache()).value_or(""), R"({"crossPromo": "cached"})");
    }
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheLocalValuesAreActive) {
    LocalRemoteConfig config(Sources(""));
    EXPECT_EQ(Fetch(config), FetchOutcome::Completed);
    EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("crossPromo"), "bundled");
}

TEST_F(RemoteConfigTest, ABrokenCacheIsIgnoredWithAWarning) {
    std::ofstream(Cache()) << "{\"crossPromo\": ";
    LogCapture log;
    // With no url and no fetch, the single warning has to come from reading the local files.
    const LocalRemoteConfig config(Sources(""));
    EXPECT_EQ(config.GetValue("crossPromo"), "bundled");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cached copy"), std::string::npos) << log.lines[0];
}

TEST_F(RemoteConfigTest, CancelEndsTheFetchAsCancelled) {
    LocalRemoteConfig config(Sources("/slow"));
    std::optional<FetchOutcome> outcome;
    // /slow has not answered yet, so Cancel meets a fetch still under way.
    config.FetchAndActivate([&outcome](FetchOutcome o) { outcome = o; });
    config.Cancel();
    EXPECT_FALSE(outcome.has_value());
    // One frame delivers the cancellation; like the other outcomes it does not arrive inside the
    // call. The status then reads Failure, as for a refused answer.
    RunFrames(1);
    EXPECT_EQ(outcome, FetchOutcome::Cancelled);
    EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Failure);
    EXPECT_EQ(config.GetValue("crossPromo"), "bundled");
}

}  // namespace
