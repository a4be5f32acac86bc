/*
 * Appends events as JSON lines to a file and, when a collector is set, also sends them in batches
 * over HTTP. Record adds each line to the file and to an outbox mirrored on disk, so unsent lines
 * survive a restart. Update, run before each frame once Install has hooked it, raises posted
 * answers and then starts a batch if none is in flight; OnBatchAnswered trims the outbox or
 * lengthens the wait. JournalAnalyticsProvider passes its events to the shared journal and posts
 * its start-up answer through it.
 */
#include "platform/services/AnalyticsJournal.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

constexpr const char* JournalName = "analytics.jsonl";
constexpr const char* RotatedName = "analytics.1.jsonl";
constexpr const char* OutboxName = "analytics-outbox.jsonl";

// Seconds since 1970 with milliseconds, so lines of one frame keep their order when sorted.
double WallClockSeconds() {
    using namespace std::chrono;
    return static_cast<double>(
               duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

}  // namespace

std::string_view DependencyStatusName(int status) {
    constexpr std::string_view Names[] = {
        "Available",           "UnavailableDisabled",   "UnavailableInvalid",
        "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
        "UnavailableUpdating", "UnavailableOther"};
    // The 8 is the table's length and must change with it; a status outside the table gets the
    // last name.
    return status >= 0 && status < 8 ? Names[status] : "UnavailableOther";
}

// The value is kept as finished JSON, quotes and escapes included, because Record pastes it into
// the line as it stands.
AnalyticsParameter AnalyticsParameter::Text(std::string name, const std::string& text) {
    return {std::move(name), nlohmann::json(text).dump()};
}

AnalyticsParameter AnalyticsParameter::Integer(std::string name, long long number) {
    return {std::move(name), std::to_string(number)};
}

// The JSON library writes NaN and infinity as null, so the line stays valid JSON.
AnalyticsParameter AnalyticsParameter::Number(std::string name, double number) {
    return {std::move(name), nlohmann::json(number).dump()};
}

AnalyticsJournal& AnalyticsJournal::Shared() {
    static AnalyticsJournal journal;
    return journal;
}

void AnalyticsJournal::Install() {
    static int hookId = 0;
    // A second Install adds no second hook, which would run the send clock twice a frame.
    if (hookId == 0) {
        hookId = Engine::AddHook(FramePhase::BeforeFrame,
                                 [] { Shared().Update(Time::unscaledDeltaTime()); });
    }
}

void AnalyticsJournal::Open(const std::string& folder, std::string collectorUrl, Limits limits) {
    // Has to come first: it clears the folder and address set below, and the old outbox, which
    // would otherwise mix with the new folder's lines.
    Close();
    folder_ = folder;
    filePath_ = JoinPath(folder, JournalName);
    collectorUrl_ = std::move(collectorUrl);
    limits_ = limits;
    untilSend_ = limits_.sendEverySeconds;
    retryWait_ = 0.0f;
    if (!collectorUrl_.empty()) {
        LoadOutbox();
    }
}

void AnalyticsJournal::Close() {
    if (inFlight_) {
        inFlight_->Cancel();
        inFlight_.reset();
    }
    folder_.clear();
    filePath_.clear();
    collectorUrl_.clear();
    // Clears only the copy in memory; the outbox file stays, and a later Open of the same folder
    // with a collector reads it back.
    outbox_.clear();
    // Answers not yet raised are dropped, also by Open, since it starts with this method.
    posted_.Clear();
}

void AnalyticsJournal::Record(const std::string& service, const std::string& event,
                              const AnalyticsParameters& parameters) {
    // Consent is asked for at every event, so a withdrawal takes effect at once; having no consent
    // callback counts as a refusal.
    if (filePath_.empty() || !consent_ || !consent_()) {
        return;
    }
    // Built by hand so the parameters keep the order the sender gave them.
    std::string line = "{\"service\":" + nlohmann::json(service).dump() +
                       ",\"event\":" + nlohmann::json(event).dump() + ",\"parameters\":{";
    // Parameters level = 3 and mode = "x" come out as "level":3,"mode":"x"; names are encoded
    // here, values already are.
    for (size_t i = 0; i < parameters.size(); ++i) {
        line += (i == 0 ? "" : ",") + nlohmann::json(parameters[i].name).dump() + ":" +
                parameters[i].value;
    }
    line += "},\"time\":" + nlohmann::json(WallClockSeconds()).dump() + "}";

    // The extra byte is the newline. Rotation comes before the file is opened, so the line goes
    // into the fresh file.
    RotateIfFull(line.size() + 1);
    std::ofstream file(filePath_, std::ios::app | std::ios::binary);
    file << line << '\n';
    if (!file) {
        Log::Warning("Analytics: cannot write " + filePath_);
    }
    if (!collectorUrl_.empty()) {
        outbox_.push_back(std::move(line));
        // The oldest lines give way when the outbox is over its limit.
        while (outbox_.size() > limits_.maxOutboxLines) {
            outbox_.pop_front();
        }
        SaveOutbox();
    }
}

void AnalyticsJournal::Update(float unscaledDeltaTime) {
    // Comes before the early returns, so posted answers arrive even with no collector set.
    posted_.RaiseAll();
    // The countdown stands still while a request is out or nothing waits, so the interval counts
    // only time in which a line could be sent.
    if (collectorUrl_.empty() || inFlight_ || outbox_.empty()) {
        return;
    }
    untilSend_ -= unscaledDeltaTime;
    if (untilSend_ > 0.0f) {
        return;
    }
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        untilSend_ = limits_.sendEverySeconds;  // offline: the lines wait in the outbox
        return;
    }
    SendBatch();
}

void AnalyticsJournal::RotateIfFull(size_t adding) {
    std::error_code error;
    const auto size = std::filesystem::file_size(filePath_, error);
    // A missing file sets the error, and its size is then meaningless, so that test comes first.
    // With a limit of 1000, a 950-byte file takes 50 more bytes but rotates for 60.
    if (error || size + adding <= limits_.maxFileBytes) {
        return;
    }
    // Replaces the previous rotated file, so one older journal is kept at most. If the rename
    // fails, lines go on being added to the full file.
    std::filesystem::rename(filePath_, JoinPath(folder_, RotatedName), error);
    if (error) {
        Log::Warning("Analytics: cannot rotate " + filePath_ + ": " + error.message());
    }
}

void AnalyticsJournal::SaveOutbox() const {
    std::string text;
    for (const std::string& line : outbox_) {
        text += line + '\n';
    }
    WriteFileAtomically(JoinPath(folder_, OutboxName), text);
}

void AnalyticsJournal::LoadOutbox() {
    const std::optional<std::string> text = ReadWholeFile(JoinPath(folder_, OutboxName));
    if (!text) {
        return;
    }
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops. Blank lines are not valid JSON and are skipped.
        end = end == std::string::npos ? text->size() : end;
        std::string line = text->substr(start, end - start);
        // A line cut short by a crash is dropped rather than sent broken.
        if (nlohmann::json::accept(line)) {
            outbox_.push_back(std::move(line));
        }
        start = end + 1;
    }
    while (outbox_.size() > limits_.maxOutboxLines) {
        outbox_.pop_front();
    }
}

void AnalyticsJournal::SendBatch() {
    const size_t lines = std::min(limits_.batchLines, outbox_.size());
    // Each line is already a JSON object, so joining them with commas makes a valid array without
    // parsing.
    std::string body = "[";
    for (size_t i = 0; i < lines; ++i) {
        body += (i == 0 ? "" : ",") + outbox_[i];
    }
    body += "]";
    inFlight_ = HttpDownloader::Post(
        collectorUrl_, {"application/json", std::move(body)},
        [this, lines](const HttpResponse& response) { OnBatchAnswered(lines, response); },
        limits_.http);
}

void AnalyticsJournal::OnBatchAnswered(size_t lines, const HttpResponse& response) {
    inFlight_.reset();
    if (response.ok) {
        outbox_.erase(outbox_.begin(), outbox_.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(lines, outbox_.size())));
        SaveOutbox();
        retryWait_ = 0.0f;
        // Remaining lines go out at the next Update: 120 waiting lines in batches of 50 leave as
        // 50, 50 and 20, without an interval between them.
        untilSend_ = outbox_.empty() ? limits_.sendEverySeconds : 0.0f;
        return;
    }
    // Zero means the last batch succeeded or none was sent. With a first wait of 5 and a maximum
    // of 60, repeated failures wait 5, 10, 20, 40, then 60 seconds.
    retryWait_ = retryWait_ == 0.0f ? limits_.firstRetrySeconds
                                    : std::min(retryWait_ * 2.0f, limits_.maxRetrySeconds);
    untilSend_ = retryWait_;
    Log::Warning("Analytics: the collector did not take " + std::to_string(lines) + " events (" +
                 response.error + "); trying again in " +
                 std::to_string(static_cast<int>(retryWait_)) + " s");
}

void JournalAnalyticsProvider::Initialise(const AnalyticsStart&,
                                          std::function<void(int status)> done) {
    // Nothing to wait for: the journal takes events at once, and the answer comes next frame.
    initialised_ = status_ == 0;
    if (!done) {
        return;
    }
    // The posted call can outlive the provider; the weak pointer expires with it, and `done` is
    // then not called.
    const std::weak_ptr<bool> alive = alive_;
    AnalyticsJournal::Shared().Post([alive, status = status_, done = std::move(done)] {
        if (!alive.expired()) {
            done(status);
        }
    });
}

void JournalAnalyticsProvider::LogEvent(const std::string& name,
                                        const AnalyticsParameters& parameters) {
    // Events logged before Initialise, or after one with a status other than 0, are dropped.
    if (!initialised_) {
        return;
    }
    if (readableNames_.empty()) {
        AnalyticsJournal::Shared().Record(service_, name, parameters);
        return;
    }
    // Once there is a table, a name missing from it is recorded as "token"; with an empty table
    // names pass unchanged.
    const auto readable = readableNames_.find(name);
    AnalyticsJournal::Shared().Record(
        service_, readable != readableNames_.end() ? readable->second : "token", parameters);
}

}  // namespace stage
