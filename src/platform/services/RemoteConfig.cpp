/*
 * Builds one map of text values in layers, each later layer replacing the keys it names and
 * leaving the rest. The constructor lays down the defaults and then the cached copy; a fetch adds
 * the network answer and saves it for the next run. A fetch is under way while either the request
 * or the frame hook is set, and both routes end in Finish, which frees the object for another
 * fetch before it calls back.
 */
#include "platform/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace stage {
namespace {

// Deep nesting is refused before parsing, so a hostile answer cannot exhaust the stack.
constexpr int MaxNesting = 16;

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(Sources sources) : sources_(std::move(sources)) {
    Overlay(sources_.defaultsPath, "defaults");
    Overlay(sources_.cachePath, "cached copy");
}

LocalRemoteConfig::~LocalRemoteConfig() {
    // The download's callback and the frame hook both capture `this`, so neither may outlive the
    // object.
    if (inFlight_) {
        inFlight_->Cancel();
    }
    if (answerHook_ != 0) {
        Engine::RemoveHook(answerHook_);
    }
}

bool LocalRemoteConfig::Parse(const std::string& text, std::map<std::string, std::string>& values,
                              std::string& error) {
    if (!NestsWithin(text, MaxNesting)) {
        error = "it nests deeper than " + std::to_string(MaxNesting) + " levels";
        return false;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which also fails the
    // object test below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        error = parsed.is_discarded() ? "it is not JSON" : "it is not a JSON object";
        return false;
    }
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            read[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Numbers and booleans are kept as their JSON text: true becomes "true" and 7 becomes
            // "7".
            read[key] = value.dump();
        } else {
            error = "the value of '" + key + "' is not a text, number or boolean";
            return false;
        }
    }
    // Handed over only once every entry has passed, so a refusal leaves the caller's map
    // untouched.
    values = std::move(read);
    return true;
}

void LocalRemoteConfig::Overlay(const std::string& path, const char* what) {
    if (path.empty()) {
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        return;
    }
    std::map<std::string, std::string> read;
    std::string error;
    if (!Parse(*text, read, error)) {
        Log::Warning(std::string("Remote configuration: the ") + what + " " + path +
                     " is refused: " + error);
        return;
    }
    for (auto& [key, value] : read) {
        values_[key] = std::move(value);
    }
}

std::string LocalRemoteConfig::GetValue(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(FetchOutcome)> done) {
    // A caller turned away here gets no callback; the first caller's `done_` stays in place.
    if (inFlight_ || answerHook_ != 0) {
        Log::Warning("Remote configuration: a fetch is already under way");
        return;
    }
    done_ = std::move(done);
    if (sources_.url.empty()) {
        // Nothing to fetch: the bundled and cached values are the active ones.
        answerHook_ = Engine::AddHook(FramePhase::BeforeFrame, [this] {
            status_ = LastFetchStatus::Success;
            Finish(FetchOutcome::Completed);
        });
        return;
    }
    inFlight_ = HttpDownloader::Get(
        sources_.url, [this](const HttpResponse& response) { OnAnswer(response); }, sources_.http);
}

void LocalRemoteConfig::Cancel() {
    if (!inFlight_) {
        return;
    }
    // Only a network request can be cancelled; an answer already waiting on the hook still
    // arrives. The hook set below keeps new fetches out until the cancelled outcome is delivered.
    inFlight_->Cancel();
    inFlight_.reset();
    answerHook_ = Engine::AddHook(FramePhase::BeforeFrame, [this] {
        status_ = LastFetchStatus::Failure;
        Finish(FetchOutcome::Cancelled);
    });
}

void LocalRemoteConfig::OnAnswer(const HttpResponse& response) {
    inFlight_.reset();
    std::map<std::string, std::string> fetched;
    std::string error = response.error;
    // Parse runs only on a good response, so after a failed download the log shows the download's
    // own error.
    if (!response.ok || !Parse(response.body, fetched, error)) {
        Log::Warning("Remote configuration: the answer is refused (" + error +
                     "); the values in use stay");
        status_ = LastFetchStatus::Failure;
        Finish(FetchOutcome::Faulted);
        return;
    }
    for (auto& [key, value] : fetched) {
        values_[key] = std::move(value);
    }
    if (!sources_.cachePath.empty()) {
        WriteFileAtomically(sources_.cachePath, response.body);
    }
    status_ = LastFetchStatus::Success;
    Finish(FetchOutcome::Completed);
}

void LocalRemoteConfig::Finish(FetchOutcome outcome) {
    if (answerHook_ != 0) {
        Engine::RemoveHook(answerHook_);
        answerHook_ = 0;
    }
    // The callback is moved out and the member emptied first, so `done` may start another fetch
    // without its new callback being wiped.
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        done(outcome);
    }
}

}  // namespace stage
