#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/HttpDownloader.h"
#include "platform/services/AnalyticsProvider.h"
#include "platform/services/PostedEvents.h"

namespace stage {

// Where this build's analytics go: one JSON line per event (service, event, parameters, time) in
// "analytics.jsonl" in the data folder, rotated to "analytics.1.jsonl" past a size limit. When a
// collector address is set, the same lines are also sent there in batches over HTTP(S): they wait
// in "analytics-outbox.jsonl" (so they survive a quit while offline), go one batch at a time off
// the main thread, and a failed batch is tried again later, each wait twice the last.
//
// Nothing is recorded or sent while the consent check says no (the player has not accepted the
// privacy policy); such events are dropped, not kept for later.
class AnalyticsJournal {
public:
    struct Limits {
        size_t maxFileBytes = 1024 * 1024;  // before the file rotates
        size_t maxOutboxLines = 5000;       // the oldest lines go first past this
        size_t batchLines = 50;             // lines in one upload
        float sendEverySeconds = 10.0f;     // between uploads while all goes well
        float firstRetrySeconds = 5.0f;     // after a failed upload, doubling each time
        float maxRetrySeconds = 300.0f;
        HttpOptions http{.connectTimeoutSeconds = 5, .timeoutSeconds = 15, .maxBytes = 64 * 1024};
    };

    // The journal of this run. Open it before use; events before that are dropped.
    static AnalyticsJournal& Shared();
    // Runs the shared journal's Update at the start of every frame. Calling it again does nothing.
    static void Install();

    // Records into `folder`; an empty `collectorUrl` keeps everything local.
    void Open(const std::string& folder, std::string collectorUrl, Limits limits);
    void Open(const std::string& folder, std::string collectorUrl) {
        Open(folder, std::move(collectorUrl), Limits{});
    }
    void Close();
    void SetConsentCheck(std::function<bool()> allowed) { consent_ = std::move(allowed); }

    void Record(const std::string& service, const std::string& event,
                const AnalyticsParameters& parameters);
    // Runs `answer` at the next Update: the local services' replies to the game.
    void Post(std::function<void()> answer) { posted_.Post(std::move(answer)); }
    // Runs the posted answers and sends what waits when its time has come. Main thread, once a
    // frame.
    void Update(float unscaledDeltaTime);

    const std::string& filePath() const { return filePath_; }
    size_t outboxSize() const { return outbox_.size(); }
    float secondsToNextSend() const { return untilSend_; }

private:
    void RotateIfFull(size_t adding);
    void SaveOutbox() const;
    void LoadOutbox();
    void SendBatch();
    void OnBatchAnswered(size_t lines, const HttpResponse& response);

    std::string folder_;
    std::string filePath_;
    std::string collectorUrl_;
    Limits limits_;
    std::function<bool()> consent_;
    PostedEvents posted_;
    std::deque<std::string> outbox_;  // lines not yet accepted by the collector
    HttpDownloader::RequestPtr inFlight_;
    float untilSend_ = 0.0f;
    float retryWait_ = 0.0f;  // 0 while the last upload went well
};

// An analytics service that records into the shared journal under its own name. It takes events
// as soon as it is started; its start-up answer comes at the journal's next Update.
class JournalAnalyticsProvider : public AnalyticsProvider {
public:
    // Events named by a secret token (attribution) are written under their readable name from
    // `readableNames`, or as "token" when it has none.
    explicit JournalAnalyticsProvider(std::string service,
                                      std::map<std::string, std::string> readableNames = {})
        : service_(std::move(service)), readableNames_(std::move(readableNames)) {}

    void Initialise(const AnalyticsStart& start, std::function<void(int status)> done) override;
    bool IsInitialised() const override { return initialised_; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // The status the next Initialise answers with (tests of a failed dependency check).
    void SetInitialiseStatus(int status) { status_ = status; }

private:
    std::string service_;
    std::map<std::string, std::string> readableNames_;
    int status_ = 0;
    bool initialised_ = false;
    std::shared_ptr<bool> alive_ =
        std::make_shared<bool>(true);  // an answer outliving us is dropped
};

}  // namespace stage
