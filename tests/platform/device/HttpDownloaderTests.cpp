/*
 * Runs the downloader against a small HTTP server on this machine and checks what reaches the
 * caller. Transfers run on worker threads, but a request becomes done and its callback runs only
 * when DeliverFinished is called, either directly by a test or by a frame after Install. The tests
 * therefore start requests, deliver in a loop with a deadline, and then read the responses.
 * Shutdown and Cancel are the exceptions: they drop a request, which then never becomes done. The
 * fixture shuts the downloader down after each test, since its state is static.
 */
#include "platform/device/HttpDownloader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono_literals;
using stage::HttpDownloader;
using stage::HttpOptions;
using stage::HttpRequest;
using stage::HttpResponse;

// Hands results over until every request is done, for at most 20 s.
bool DeliverUntilDone(const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        HttpDownloader::DeliverFinished();
        bool all = true;
        for (const auto& request : requests) {
            // A cancelled or abandoned request stays not done, so passing one here would use up
            // the full 20 s.
            all = all && request->isDone();
        }
        if (all) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

class HttpDownloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Requests must not go through the environment's proxy.
        ::setenv("http_proxy", "http://127.0.0.1:9", 1);
        ::setenv("HTTP_PROXY", "http://127.0.0.1:9", 1);
    }
    void TearDown() override {
        // Comes first, while the server and the engine still exist. It also drops callbacks left
        // over from a failed test, which may refer to local variables that are gone.
        HttpDownloader::Shutdown();
        ::unsetenv("http_proxy");
        ::unsetenv("HTTP_PROXY");
        EngineTest::TearDown();
    }

    // The third field of a route holds complete header lines, each with its line end. The last is
    // set for /hang alone, the route the tests use for an answer that does not come in time.
    LocalHttpServer server_{{
        {"/video.mp4", {200, "video bytes", "", false}},
        {"/moved", {302, "", "Location: /video.mp4\r\n", false}},
        {"/to-file", {302, "", "Location: file:///etc/hostname\r\n", false}},
        {"/big", {200, std::string(2000, 'x'), "", false}},
        {"/hang", {200, "late", "", true}},
    }};
};

struct DownloadCase {
    const char* name;
    std::string url;  // a path on the test server, or a whole address
    HttpOptions options;
    bool ok;
    long status;
    // An empty body here means that the body is not compared, whereas an empty error means that
    // the response must report none.
    std::string body;
    std::string error;  // a part of the error text
};

TEST_F(HttpDownloaderTest, AnswersAndFailuresReachTheMainThread) {
    const HttpOptions small{.maxBytes = 1000};
    const HttpOptions impatient{.connectTimeoutSeconds = 1, .timeoutSeconds = 1};
    // The status is the last one received, even on failure: a refused redirect keeps 302 and an
    // oversized body keeps 200, while 0 means that no answer came. "onnect" leaves out the first
    // letter so that either case matches.
    const std::vector<DownloadCase> cases = {
        {"Found", "/video.mp4", {}, true, 200, "video bytes", ""},
        {"NotFound", "/missing", {}, false, 404, "no such page", "HTTP status 404"},
        {"Redirected", "/moved", {}, true, 200, "video bytes", ""},
        {"RedirectedToAFile", "/to-file", {}, false, 302, "", "file"},
        {"TooLarge", "/big", small, false, 200, "", "larger than 1000 bytes"},
        {"NoAnswer", "/hang", impatient, false, 0, "", "timed out"},
        {"FileScheme", "file:///etc/hostname", {}, false, 0, "", "file"},
        {"NothingListening",
         "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/",
         {},
         false,
         0,
         "",
         "onnect"},
        {"NotAnAddress", "http://", {}, false, 0, "", "URL"},
    };

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Sized before the first request, because the callbacks hold a reference to it and count into
    // their own element.
    std::vector<int> callbacks(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string& url = cases[i].url;
        requests.push_back(HttpDownloader::Get(
            url.front() == '/' ? server_.Url(url) : url,
            [&callbacks, i, mainThread](const HttpResponse&) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ++callbacks[i];
            },
            cases[i].options));
        // Holds even for an address that fails at once, as failures wait for delivery just like
        // answers.
        EXPECT_FALSE(requests.back()->isDone()) << "only a frame hands results over";
    }
    // A request counts as pending from Get until its result is handed over, whether or not its
    // transfer has ended.
    EXPECT_EQ(HttpDownloader::PendingCount(), cases.size());
    ASSERT_TRUE(DeliverUntilDone(requests));
    EXPECT_EQ(HttpDownloader::PendingCount(), 0u);

    for (size_t i = 0; i < cases.size(); ++i) {
        const DownloadCase& c = cases[i];
        const HttpResponse& response = requests[i]->response();
        // One call per request, for failures as well as for answers.
        EXPECT_EQ(callbacks[i], 1) << c.name;
        EXPECT_EQ(response.ok, c.ok) << c.name << ": " << response.error;
        EXPECT_EQ(response.status, c.status) << c.name;
        if (!c.body.empty()) {
            EXPECT_EQ(response.body, c.body) << c.name;
        }
        if (c.error.empty()) {
            EXPECT_EQ(response.error, "") << c.name;
        } else {
            EXPECT_NE(response.error.find(c.error), std::string::npos)
                << c.name << ": " << response.error;
        }
    }
}

TEST_F(HttpDownloaderTest, FramesHandResultsOverOnceInstalled) {
    HttpDownloader::Install();
    // Installing a second time must leave delivery working.
    HttpDownloader::Install();
    const auto request = HttpDownloader::Get(server_.Url("/video.mp4"));
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        // DeliverFinished is not called here, so the result can arrive only through the engine's
        // frame.
        RunFrames(1);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().body, "video bytes");
}

TEST_F(HttpDownloaderTest, ShutdownAbandonsDownloadsInFlight) {
    bool called = false;
    const auto request = HttpDownloader::Get(server_.Url("/hang"),
                                             [&called](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);  // let a worker take it
    HttpDownloader::Shutdown();
    // Delivers once more to show that nothing was left in the queue: the callback stays uncalled
    // and the request stays not done.
    HttpDownloader::DeliverFinished();
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(HttpDownloader::PendingCount(), 0u);

    // The downloader starts again afterwards.
    const auto again = HttpDownloader::Get(server_.Url("/video.mp4"));
    ASSERT_TRUE(DeliverUntilDone({again}));
    EXPECT_TRUE(again->response().ok);
}

}  // namespace

namespace {

TEST_F(HttpDownloaderTest, PostSendsItsBodyAndReadsTheAnswer) {
    // Adds the route while the server is already running.
    server_.SetRoute("/collect", {200, "stored", "", false});
    const auto request =
        HttpDownloader::Post(server_.Url("/collect"), {"application/json", R"({"event":"inter"})"});
    ASSERT_TRUE(DeliverUntilDone({request}));
    EXPECT_TRUE(request->response().ok) << request->response().error;
    EXPECT_EQ(request->response().body, "stored");
    const auto received = server_.received();
    // Exactly one request must have arrived, so a repeated POST would fail here. The assertion
    // also guards the index below.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"event":"inter"})");
}

// A download streams into its file; a failed or cancelled one leaves no file behind.
TEST_F(HttpDownloaderTest, DownloadsWriteTheirFileOrRemoveIt) {
    TempDataFolder folder;
    const std::string good = folder.File("good.part");
    const std::string missing = folder.File("missing.part");
    const std::string tooBig = folder.File("big.part");
    const std::string unwritable = folder.File("no/such/folder/file");
    // The four run side by side and cover success, an error status, a body of 2000 bytes against a
    // limit of 1000, and a path whose folder does not exist.
    const auto requests = std::vector{
        HttpDownloader::Download(server_.Url("/video.mp4"), good),
        HttpDownloader::Download(server_.Url("/missing"), missing),
        HttpDownloader::Download(server_.Url("/big"), tooBig, {}, {.maxBytes = 1000}),
        HttpDownloader::Download(server_.Url("/video.mp4"), unwritable),
    };
    ASSERT_TRUE(DeliverUntilDone(requests));
    EXPECT_TRUE(requests[0]->response().ok) << requests[0]->response().error;
    // The bytes went to the file, so the response carries none of them.
    EXPECT_EQ(requests[0]->response().body, "");
    EXPECT_EQ(stage::ReadWholeFile(good).value_or(""), "video bytes");
    EXPECT_EQ(requests[1]->response().status, 404);
    // The server sends a body with its 404, and that page must not be left behind as if it were
    // the download.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_NE(requests[2]->response().error.find("larger than 1000"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tooBig));
    EXPECT_NE(requests[3]->response().error.find("cannot write"), std::string::npos);
}

TEST_F(HttpDownloaderTest, CancelStopsATransferAndItsCallback) {
    TempDataFolder folder;
    const std::string path = folder.File("video.part");
    bool called = false;
    const auto hanging = HttpDownloader::Download(
        server_.Url("/hang"), path, [&called](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);  // let a worker take it
    hanging->Cancel();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits on the pending count, because a cancelled request does not become done and
    // DeliverUntilDone would run to its limit.
    while (HttpDownloader::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        HttpDownloader::DeliverFinished();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(HttpDownloader::PendingCount(), 0u) << "the cancelled transfer ends at once";
    EXPECT_FALSE(called);
    EXPECT_FALSE(hanging->isDone());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
