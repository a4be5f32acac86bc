#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace stage {

struct HttpResponse {
    bool ok = false;    // a 2xx answer arrived whole
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;   // the bytes received (error pages too)
    std::string error;  // why it failed, for the log; empty when ok
};

struct HttpOptions {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 300;               // the whole transfer
    size_t maxBytes = 256u * 1024u * 1024u;  // larger answers fail rather than fill memory
};

// One GET, polled from the main thread: isDone turns true, and the response is filled in, only
// when HttpDownloader hands the result over (in a frame), never in between.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpDownloader;
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
};

// Plain HTTP(S) downloads on worker threads (libcurl). Only http and https are spoken, also on
// redirects, and the environment's proxy settings are ignored. A failure of any kind (no
// network, a refused or unknown address, an error status, a time-out, an answer too large)
// comes back as a response with ok false and an error text; nothing throws.
//
// Answers reach the game on the main thread only: DeliverFinished, run by the frame hook that
// Install adds, marks the finished requests done and calls their callbacks.
class HttpDownloader {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<HttpRequest> Get(std::string url, Callback onDone = {},
                                            HttpOptions options = {});

    // Hands finished downloads to the game. Main thread only.
    static void DeliverFinished();
    // Runs DeliverFinished at the start of every frame (a BeforeFrame hook). Calling it again
    // does nothing.
    static void Install();
    // Abandons every download in flight (their callbacks never run) and stops the workers;
    // the next Get starts them again. At exit, before the engine goes away.
    static void Shutdown();

    // Downloads asked for and not yet handed over.
    static size_t PendingCount();
};

}  // namespace stage
