/*
 * Checks a journal that writes analytics events as lines of JSON, rotates its file when full and
 * sends the lines to a collector in batches. Record adds lines when consent is given, Update moves
 * the journal's clock and sends, and HttpDownloader::DeliverFinished hands back the answers. Time
 * passes only as the tests feed it to Update, so waits of seconds are checked quickly. The
 * providers at the end write to the shared journal instead of the fixture's own.
 */
#include "platform/services/AnalyticsJournal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono_literals;
using stage::AnalyticsJournal;
using stage::AnalyticsParameter;
using stage::HttpDownloader;

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    // A file that cannot be read counts as having no lines, while a broken line makes parse throw
    // and fails the test.
    std::istringstream text(stage::ReadWholeFile(path).value_or(""));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsJournalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The check reads consent_ when it is called, so a test can change its answer between two
        // records.
        journal_.SetConsentCheck([this] { return consent_; });
    }
    void TearDown() override {
        journal_.Close();
        HttpDownloader::Shutdown();
        stage::Application::SetInternetReachability(
            stage::NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineTest::TearDown();
    }

    // Updates the journal and hands answers over until `done`, for at most 10 s.
    template <typename Done>
    bool UpdateUntil(Done done, float step = 1.0f) {
        // The limit is real time, while the journal's clock moves by `step` a turn. With a step of
        // 0 answers still arrive but its waits do not run down.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            HttpDownloader::DeliverFinished();
            journal_.Update(step);
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    AnalyticsJournal journal_;
    TempDataFolder folder_;
    bool consent_ = true;
};

TEST_F(AnalyticsJournalTest, LinesKeepTheirOrderAndNothingBeforeConsent) {
    journal_.Open(folder_.Path(), "");
    consent_ = false;
    // Refused at the time of recording, the event is dropped and not held back: it does not appear
    // once consent is given.
    journal_.Record("firebase", "first_launch", {});
    consent_ = true;
    journal_.Record("firebase", "level_start", {AnalyticsParameter::Text("level_no", "7")});
    journal_.Record("stage", "level_start", {AnalyticsParameter::Integer("level_index", 7)});
    journal_.Record(
        "adjust", "ad_revenue",
        {AnalyticsParameter::Text("currency", "USD"), AnalyticsParameter::Number("revenue", 0.25)});

    const auto lines = Lines(journal_.filePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "firebase");
    EXPECT_EQ(lines[0]["event"], "level_start");
    // A text parameter stays the string "7", while the integer one below is written as a number.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"level_no", "7"}}));
    EXPECT_EQ(lines[1]["parameters"]["level_index"], 7);
    EXPECT_EQ(lines[2]["parameters"]["revenue"], 0.25);
    EXPECT_TRUE(lines[2]["time"].is_number());
    // The parameters stay in the order the sender gave.
    const std::string raw = stage::ReadWholeFile(journal_.filePath()).value_or("");
    // Looked up in the raw text because nlohmann::json sorts its keys when parsing, which would
    // hide the written order.
    EXPECT_LT(raw.find("\"currency\""), raw.find("\"revenue\""));
}

TEST_F(AnalyticsJournalTest, AFullFileRotatesKeepingTheNewestLines) {
    journal_.Open(folder_.Path(), "", {.maxFileBytes = 300});
    for (int i = 0; i < 10; ++i) {
        journal_.Record("firebase", "e" + std::to_string(i), {});
    }
    const auto current = Lines(journal_.filePath());
    const auto rotated = Lines(folder_.File("analytics.1.jsonl"));
    EXPECT_LE(std::filesystem::file_size(journal_.filePath()), 300u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.back()["event"], "e9");
    // The rotated file holds the lines just before the current file's first.
    const int first = std::stoi(current.front()["event"].get<std::string>().substr(1));
    // The number follows the letter: if the current file starts with e7, the rotated one must end
    // with e6, so no line is lost or doubled at the change.
    EXPECT_EQ(rotated.back()["event"], "e" + std::to_string(first - 1));
}

TEST_F(AnalyticsJournalTest, BatchesReachTheCollectorAndWaitWhileItFails) {
    LocalHttpServer server({{"/collect", {503, "busy", "", false}}});
    // Batches of two make three events take two requests.
    const AnalyticsJournal::Limits limits{
        .batchLines = 2,
        .sendEverySeconds = 1.0f,
        .firstRetrySeconds = 4.0f,
        .maxRetrySeconds = 8.0f,
        .http = {.connectTimeoutSeconds = 1, .timeoutSeconds = 2}};
    journal_.Open(folder_.Path(), server.Url("/collect"), limits);
    for (const char* event : {"first_launch", "level_start", "inter"}) {
        journal_.Record("firebase", event, {});
    }
    EXPECT_EQ(journal_.outboxSize(), 3u);

    // Refused: the wait doubles from 4 s up to 8 s, and the lines stay.
    LogCapture log;
    ASSERT_TRUE(UpdateUntil([&] { return server.received().size() == 1; }));
    // The server has the request, but its answer may still be on the way. A step of 0 waits for it
    // without using up the new wait, and anything above the usual 1 s shows that the refusal was
    // handled.
    ASSERT_TRUE(UpdateUntil([&] { return journal_.secondsToNextSend() > 1.0f; }, 0.0f));
    EXPECT_FLOAT_EQ(journal_.secondsToNextSend(), 4.0f);
    ASSERT_TRUE(UpdateUntil([&] { return server.received().size() == 2; }));
    // The first wait could not exceed 4 s, so a longer one can only come from the second refusal.
    ASSERT_TRUE(UpdateUntil([&] { return journal_.secondsToNextSend() > 4.0f; }, 0.0f));
    EXPECT_FLOAT_EQ(journal_.secondsToNextSend(), 8.0f);
    EXPECT_EQ(journal_.outboxSize(), 3u);

    // Offline, nothing is tried; a journal opened again (the next run) still holds the lines.
    stage::Application::SetInternetReachability(stage::NetworkReachability::NotReachable);
    journal_.Open(folder_.Path(), server.Url("/collect"), limits);
    EXPECT_EQ(journal_.outboxSize(), 3u);
    // Five seconds go by, well past the sending interval of 1 s, and the server's count must not
    // move.
    for (int i = 0; i < 5; ++i) {
        journal_.Update(1.0f);
    }
    EXPECT_EQ(server.received().size(), 2u);

    // Back online and accepted: two batches, oldest first, and the outbox empties.
    stage::Application::SetInternetReachability(
        stage::NetworkReachability::ReachableViaLocalAreaNetwork);
    // No Update runs between coming online and this change, so a third refusal cannot slip in.
    server.SetRoute("/collect", {200, "ok", "", false});
    ASSERT_TRUE(UpdateUntil([&] { return journal_.outboxSize() == 0; }));
    const auto received = server.received();
    // Two refused requests and two accepted ones, so the accepted batches are at 2 and 3.
    ASSERT_EQ(received.size(), 4u);
    const auto batch = nlohmann::json::parse(received[2].body);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["event"], "first_launch");
    EXPECT_EQ(batch[1]["event"], "level_start");
    EXPECT_EQ(nlohmann::json::parse(received[3].body)[0]["event"], "inter");
    // The fallback "?" tells a missing file from an emptied one: the outbox file must still exist.
    EXPECT_EQ(stage::ReadWholeFile(folder_.File("analytics-outbox.jsonl")).value_or("?"), "");
}

TEST_F(AnalyticsJournalTest, ProvidersAnswerNextFrameAndAFailedStartDropsEvents) {
    // The shared journal is about to open the same folder, so the fixture's lets go of it first.
    journal_.Close();
    AnalyticsJournal& shared = AnalyticsJournal::Shared();
    shared.SetConsentCheck([] { return true; });
    shared.Open(folder_.Path(), "");
    stage::JournalAnalyticsProvider ready("facebook");
    stage::JournalAnalyticsProvider broken("firebase");
    stage::JournalAnalyticsProvider tokens("adjust", {{"abc123", "inter"}});
    broken.SetInitialiseStatus(3);
    std::vector<int> answers;
    ready.Initialise({}, [&answers](int status) { answers.push_back(status); });
    broken.Initialise({}, [&answers](int status) { answers.push_back(status); });
    tokens.Initialise({}, {});
    // Initialise only queues its answer. The next Update gives them in the order asked, even with
    // no time passed, and a provider without a callback adds none.
    EXPECT_TRUE(answers.empty());
    shared.Update(0.0f);
    EXPECT_EQ(answers, (std::vector<int>{0, 3}));
    EXPECT_EQ(stage::DependencyStatusName(3), "UnavailableMissing");

    ready.LogEvent("level_start", {});
    broken.LogEvent("level_start", {});
    tokens.LogEvent("abc123", {});
    // A token missing from the provider's table is still written, under the event name "token".
    // Four calls therefore leave three lines, the broken provider's being dropped.
    tokens.LogEvent("zzz999", {});
    const auto lines = Lines(shared.filePath());
    // The shared journal outlives the test, so it is closed before the temporary folder goes away.
    shared.Close();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "facebook");
    EXPECT_EQ(lines[1]["event"], "inter") << "a token is written under its readable name";
    EXPECT_EQ(lines[2]["event"], "token");
}

}  // namespace
