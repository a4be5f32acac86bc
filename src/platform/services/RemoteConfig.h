#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/device/HttpDownloader.h"

namespace stage {

enum class FetchOutcome { Completed, Faulted, Cancelled };
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

// Remote configuration as the game sees it: fetch and activate, then read values as text. A
// phone build fills it with a vendor's SDK.
class RemoteConfigProvider {
public:
    virtual ~RemoteConfigProvider() = default;

    // `done` gets the outcome on the main thread, never from inside this call.
    virtual void FetchAndActivate(std::function<void(FetchOutcome)> done) = 0;
    virtual LastFetchStatus lastFetchStatus() const = 0;
    // The active value of `key` as text; empty when the key is unknown.
    virtual std::string GetValue(const std::string& key) const = 0;
};

// This build's remote configuration: defaults from a JSON file among the assets, overlaid by the
// copy cached in the data folder by the last good fetch, overlaid (on a fetch) by the answer of
// the configured address. A configuration is one JSON object of texts, numbers and booleans; a
// text reads as itself, anything else as its JSON. An answer that is not such an object, is too
// large or too slow is refused with a log line, and the values in use stay.
class LocalRemoteConfig : public RemoteConfigProvider {
public:
    struct Sources {
        std::string defaultsPath;  // may not exist: no defaults
        std::string cachePath;     // written after each good fetch
        std::string url;           // empty: nothing to fetch, the local values are active
        HttpOptions http{.connectTimeoutSeconds = 5, .timeoutSeconds = 10, .maxBytes = 64 * 1024};
    };

    explicit LocalRemoteConfig(Sources sources);
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void FetchAndActivate(std::function<void(FetchOutcome)> done) override;
    LastFetchStatus lastFetchStatus() const override { return status_; }
    std::string GetValue(const std::string& key) const override;

    // Gives up a fetch in flight: it ends as cancelled at the next frame.
    void Cancel();
    // Parses a configuration; false, with `error` saying why, when it is refused.
    static bool Parse(const std::string& text, std::map<std::string, std::string>& values,
                      std::string& error);

private:
    void Overlay(const std::string& path, const char* what);
    void OnAnswer(const HttpResponse& response);
    void Finish(FetchOutcome outcome);

    Sources sources_;
    std::map<std::string, std::string> values_;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    HttpDownloader::RequestPtr inFlight_;
    std::function<void(FetchOutcome)> done_;
    int answerHook_ = 0;  // a frame hook that hands over an answer not coming from the network
};

}  // namespace stage
