#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace stage {

struct HttpResponse {
    bool ok = false;    // a 2xx answer arrived whole
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;   // the bytes received (error pages too); empty for a download to a file
    std::string error;  // why it failed, for the log; empty when ok
};

struct HttpOptions {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 300;               // the whole transfer
    size_t maxBytes = 256u * 1024u * 1024u;  // larger answers fail rather than fill memory or disk
};

// What to send and where the answer goes. A GET into memory unless told otherwise.
struct HttpRequestBody {
    std::string contentType;  // a POST when not empty, e.g. "application/json"
    std::string bytes;
};

// One request, polled from the main thread: isDone turns true, and the response is filled in,
// only when HttpDownloader hands the result over (in a frame), never in between.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpRequestBody body, std::string filePath)
        : url_(std::move(url)), body_(std::move(body)), filePath_(std::move(filePath)) {}

    const std::string& url() const { return url_; }
    const HttpRequestBody& body() const { return body_; }
    // The file a download streams into; empty for answers kept in memory.
    const std::string& filePath() const { return filePath_; }
    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }

    // Stops the transfer as soon as the worker notices (within a fraction of a second). The
    // callback never runs and isDone stays false; a download's partial file is removed. Main
    // thread only; harmless when already done or cancelled.
    void Cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    friend class HttpDownloader;
    std::string url_;
    HttpRequestBody body_;
    std::string filePath_;
    std::atomic<bool> cancelled_ = false;
    bool done_ = false;
    HttpResponse response_;
};

// Plain HTTP(S) requests on worker threads (libcurl). Only http and https are spoken, also on
// redirects, and the environment's proxy settings are ignored. A failure of any kind (no
// network, a refused or unknown address, an error status, a time-out, an answer too large, a
// file that cannot be written) comes back as a response with ok false and an error text;
// nothing throws.
//
// Answers reach the game on the main thread only: DeliverFinished, run by the frame hook that
// Install adds, marks the finished requests done and calls their callbacks.
class HttpDownloader {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestPtr = std::shared_ptr<HttpRequest>;

    static RequestPtr Get(std::string url, Callback onDone = {}, HttpOptions options = {});
    static RequestPtr Post(std::string url, HttpRequestBody body, Callback onDone = {},
                           HttpOptions options = {});
    // Streams the answer into `filePath` (created or truncated), never holding it in memory.
    // The file is complete when the response is ok; after any failure or a cancel it is removed,
    // so a caller that writes to a temporary name and renames it on success never sees half a
    // file under the real name.
    static RequestPtr Download(std::string url, std::string filePath, Callback onDone = {},
                               HttpOptions options = {});

    // Hands finished requests to the game. Main thread only.
    static void DeliverFinished();
    // Runs DeliverFinished at the start of every frame (a BeforeFrame hook). Calling it again
    // does nothing.
    static void Install();
    // Abandons every request in flight (their callbacks never run) and stops the workers;
    // the next request starts them again. At exit, before the engine goes away.
    static void Shutdown();

    // Requests asked for and not yet handed over or dropped.
    static size_t PendingCount();

private:
    static RequestPtr Start(RequestPtr request, Callback onDone, HttpOptions options);
};

}  // namespace stage
