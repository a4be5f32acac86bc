#include "platform/device/HttpDownloader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"

namespace {

using namespace std::chrono_literals;
using stage::HttpDownloader;
using stage::HttpOptions;
using stage::HttpRequest;
using stage::HttpResponse;

// A tiny HTTP server on 127.0.0.1 for one test: canned answers by path, one thread per
// connection, everything stopped and joined when it goes (and after 30 s at the latest).
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending in \r\n
        bool hang = false;    // read the request, never answer
    };

    explicit LocalHttpServer(std::map<std::string, Reply> routes) : routes_(std::move(routes)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "the test server could not listen on 127.0.0.1";
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& connection : connections_) {
            connection.join();
        }
        ::close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    bool Stopping() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    void Accept() {
        while (!Stopping()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) > 0) {
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client >= 0) {
                    connections_.emplace_back([this, client] { Answer(client); });
                }
            }
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !Stopping()) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) {
                continue;
            }
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto route = routes_.find(path);
        const Reply reply =
            route != routes_.end() ? route->second : Reply{404, "no such page", "", false};
        while (reply.hang && !Stopping()) {
            std::this_thread::sleep_for(10ms);
        }
        const std::string answer =
            "HTTP/1.1 " + std::to_string(reply.status) +
            " Canned\r\nContent-Length: " + std::to_string(reply.body.size()) +
            "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::map<std::string, Reply> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    const std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + 30s;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, before the join
};

// A port on 127.0.0.1 that nobody listens on.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

// Hands results over until every request is done, for at most 20 s.
bool DeliverUntilDone(const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        HttpDownloader::DeliverFinished();
        bool all = true;
        for (const auto& request : requests) {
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
        HttpDownloader::Shutdown();
        ::unsetenv("http_proxy");
        ::unsetenv("HTTP_PROXY");
        EngineTest::TearDown();
    }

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
    std::string body;
    std::string error;  // a part of the error text
};

TEST_F(HttpDownloaderTest, AnswersAndFailuresReachTheMainThread) {
    const HttpOptions small{.maxBytes = 1000};
    const HttpOptions impatient{.connectTimeoutSeconds = 1, .timeoutSeconds = 1};
    const std::vector<DownloadCase> cases = {
        {"Found", "/video.mp4", {}, true, 200, "video bytes", ""},
        {"NotFound", "/missing", {}, false, 404, "no such page", "HTTP status 404"},
        {"Redirected", "/moved", {}, true, 200, "video bytes", ""},
        {"RedirectedToAFile", "/to-file", {}, false, 302, "", "file"},
        {"TooLarge", "/big", small, false, 200, "", "larger than 1000 bytes"},
        {"NoAnswer", "/hang", impatient, false, 0, "", "timed out"},
        {"FileScheme", "file:///etc/hostname", {}, false, 0, "", "file"},
        {"NothingListening",
         "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
         {},
         false,
         0,
         "",
         "onnect"},
        {"NotAnAddress", "http://", {}, false, 0, "", "URL"},
    };

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<HttpRequest>> requests;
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
        EXPECT_FALSE(requests.back()->isDone()) << "only a frame hands results over";
    }
    EXPECT_EQ(HttpDownloader::PendingCount(), cases.size());
    ASSERT_TRUE(DeliverUntilDone(requests));
    EXPECT_EQ(HttpDownloader::PendingCount(), 0u);

    for (size_t i = 0; i < cases.size(); ++i) {
        const DownloadCase& c = cases[i];
        const HttpResponse& response = requests[i]->response();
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
    HttpDownloader::Install();
    const auto request = HttpDownloader::Get(server_.Url("/video.mp4"));
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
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
