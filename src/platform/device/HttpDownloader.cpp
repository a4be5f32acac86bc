/*
 * Runs HTTP requests on worker threads and hands the answers back on the main thread. Start queues
 * a job, a worker carries it out in Perform, and DeliverFinished, which Install hooks in before
 * each frame, stores the response and runs the callback. The waiting and finished lists are shared
 * under a mutex, while the worker list and the pending count belong to the main thread. Cancelling
 * and stopping reach a running transfer through flags that curl's progress callback reads.
 */
#include "platform/device/HttpDownloader.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"

namespace stage {
namespace {

// Two downloads at once, so that a small request (remote configuration) never waits behind a
// long video.
constexpr int WorkerCount = 2;
constexpr long MaxRedirects = 5;

// Shares ownership of the request, so it stays alive even if the caller drops its own pointer.
struct Job {
    HttpDownloader::RequestPtr request;
    HttpOptions options;
    HttpDownloader::Callback onDone;
};

struct Finished {
    HttpDownloader::RequestPtr request;
    HttpResponse response;
    HttpDownloader::Callback onDone;
};

// Where the answer's bytes go: the response's body, or a file for downloads.
struct Sink {
    std::string* body;
    std::FILE* file;
    size_t maxBytes;
    size_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

// Called by curl for each piece of the answer; returning less than the piece's size aborts the
// transfer. The flags in Sink record why, because curl reports both cases as a write error.
size_t Receive(char* data, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<Sink*>(userData);
    const size_t bytes = size * count;
    // Checked before storing: with a limit of 100 and 90 bytes received, a piece of 20 is refused
    // whole.
    if (sink->received + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    sink->received += bytes;
    if (sink->file == nullptr) {
        sink->body->append(data, bytes);
    } else if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->writeFailed = true;
        return 0;
    }
    return bytes;
}

struct StopFlags {
    const std::atomic<bool>* stopping;
    const HttpRequest* request;
};

// curl calls this regularly, even while no data arrives, so a cancel or a stop need not wait for
// the timeout.
int Progress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flags = static_cast<const StopFlags*>(userData);
    return flags->stopping->load() || flags->request->isCancelled() ? 1 : 0;  // 1 aborts
}

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Runs on a worker thread: touches nothing of the game, logs nothing.
HttpResponse Perform(const HttpRequest& request, const HttpOptions& options,
                     const std::atomic<bool>& stopping) {
    HttpResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl) {
        response.error = "the download could not be started";
        return response;
    }
    FilePtr file(nullptr, &std::fclose);
    if (!request.filePath().empty()) {
        // Opened before any network use, so a path that cannot be written fails at once. An
        // existing file is emptied here.
        file.reset(std::fopen(request.filePath().c_str(), "wb"));
        if (!file) {
            response.error = "cannot write " + request.filePath();
            return response;
        }
    }
    // curl writes here during the transfer. It starts empty so that the check below can tell
    // whether curl left a message.
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&response.body, file.get(), options.maxBytes};
    const StopFlags stopFlags{&stopping, &request};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url().c_str());
    // curl does not copy this list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        request.body().contentType.empty()
            ? nullptr
            : curl_slist_append(nullptr, ("Content-Type: " + request.body().contentType).c_str()),
        &curl_slist_free_all);
    if (headers) {
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        // Also turns the request into a POST. curl keeps only the pointer, so the request's bytes
        // must stay unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body().bytes.data());
        // An explicit size lets the body contain zero bytes; otherwise curl would stop at the
        // first one.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body().bytes.size()));
    }
    // Only plain web addresses, also after redirects, and no proxy from the environment.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, options.timeoutSeconds);
    // Refuses an answer whose announced length is too large before its body is read; the count in
    // Receive covers answers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, on threads
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Skyrope/" SKYROPE_VERSION);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress is off by default, and curl would then never call the function set below.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stopFlags);

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    // Closing writes out the last buffered bytes, so a full disk may show only now; it must happen
    // before success is decided. release() keeps FilePtr from closing the file a second time.
    if (file && std::fclose(file.release()) != 0) {
        sink.writeFailed = true;
    }
    // The specific causes come first, as curl's own code would only say that writing failed.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (sink.writeFailed) {
        response.error = "cannot write " + request.filePath();
    } else if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    // The file may hold part of the data or the page sent with an error status such as 404, so it
    // goes. The error code overload keeps a failed removal from throwing on the worker thread.
    if (!response.ok && !request.filePath().empty()) {
        std::error_code ignored;
        std::filesystem::remove(request.filePath(), ignored);
    }
    return response;
}

class DownloadQueue {
public:
    // A std::thread destroyed while still joinable ends the program, so the workers are joined
    // first.
    ~DownloadQueue() { Stop(); }

    void Push(Job job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ++pending_;
        // Threads start with the first job, and again with the first one after a Stop.
        if (workers_.empty()) {
            for (int i = 0; i < WorkerCount; ++i) {
                workers_.emplace_back([this] { Work(); });
            }
        }
        wake_.notify_one();
    }

    // Swaps the list out under the lock and returns it, so callbacks run without the lock and may
    // start new downloads.
    std::vector<Finished> TakeFinished() {
        std::vector<Finished> taken;
        {
            const std::lock_guard lock(mutex_);
            taken.swap(finished_);
        }
        // A job counts as pending while it waits, while it runs and until its result is taken
        // here, even if it was cancelled.
        pending_ -= taken.size();
        return taken;
    }

    void Stop() {
        {
            // Under the lock, so that no worker misses the wake-up between its check and its wait.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Returns once the running transfers have noticed stopping_ and ended.
        for (std::thread& worker : workers_) {
            worker.join();
        }
        workers_.clear();
        // With the workers joined, no lock is needed. Requests dropped here never get their
        // callback.
        jobs_.clear();
        finished_.clear();
        pending_ = 0;
        // Reset last, so that a later Push finds a queue that works again.
        stopping_ = false;
    }

    size_t pending() const { return pending_; }

private:
    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // The condition covers jobs pushed before the wait began as well as wake-ups
                // without a cause.
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            HttpResponse response;
            // Runs without the lock, so the other worker and the main thread can go on. A job
            // cancelled while waiting skips the network but still goes to finished_, which keeps
            // the pending count right.
            if (!job.request->isCancelled()) {
                response = Perform(*job.request, job.options, stopping_);
            }
            const std::lock_guard lock(mutex_);
            if (!stopping_) {
                finished_.push_back(
                    {std::move(job.request), std::move(response), std::move(job.onDone)});
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;            // waiting for a worker
    std::vector<Finished> finished_;  // waiting for the main thread
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_ = false;
    size_t pending_ = 0;  // main thread only
};

// Created on first use and stopped by its destructor when the program ends.
DownloadQueue& Queue() {
    static DownloadQueue queue;
    return queue;
}

}  // namespace

HttpDownloader::RequestPtr HttpDownloader::Get(std::string url, Callback onDone,
                                               HttpOptions options) {
    return Start(std::make_shared<HttpRequest>(std::move(url), HttpRequestBody{}, std::string()),
                 std::move(onDone), options);
}

HttpDownloader::RequestPtr HttpDownloader::Post(std::string url, HttpRequestBody body,
                                                Callback onDone, HttpOptions options) {
    return Start(std::make_shared<HttpRequest>(std::move(url), std::move(body), std::string()),
                 std::move(onDone), options);
}

HttpDownloader::RequestPtr HttpDownloader::Download(std::string url, std::string filePath,
                                                    Callback onDone, HttpOptions options) {
    return Start(
        std::make_shared<HttpRequest>(std::move(url), HttpRequestBody{}, std::move(filePath)),
        std::move(onDone), options);
}

HttpDownloader::RequestPtr HttpDownloader::Start(RequestPtr request, Callback onDone,
                                                 HttpOptions options) {
    static std::once_flag curlReady;
    // curl's global set-up has to be complete before a worker creates its first handle.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The queue gets a copy of the pointer, so the caller's handle and the worker share one
    // request and cancelling reaches both.
    Queue().Push({request, options, std::move(onDone)});
    return request;
}

void HttpDownloader::DeliverFinished() {
    for (Finished& finished : Queue().TakeFinished()) {
        HttpRequest& request = *finished.request;
        // A cancelled request gets no response, no done mark and no callback.
        if (request.isCancelled()) {
            continue;
        }
        request.response_ = std::move(finished.response);
        // Set before the callback, so that code run from it already sees the request as finished.
        request.done_ = true;
        if (finished.onDone) {
            finished.onDone(request.response_);
        }
    }
}

void HttpDownloader::Install() {
    static int hookId = 0;
    // Zero means not installed yet, so repeated calls add no second hook; this relies on AddHook
    // returning a non-zero id.
    if (hookId == 0) {
        hookId = Engine::AddHook(FramePhase::BeforeFrame, [] { DeliverFinished(); });
    }
}

void HttpDownloader::Shutdown() {
    // The frame hook stays in place, so downloads started afterwards are still delivered.
    Queue().Stop();
}

size_t HttpDownloader::PendingCount() {
    return Queue().pending();
}

}  // namespace stage
