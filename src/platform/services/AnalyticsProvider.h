#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stage {

// One event parameter: its name and its value as JSON text ("\"7\"", "7", "0.01").
struct AnalyticsParameter {
    std::string name;
    std::string value;

    static AnalyticsParameter Text(std::string name, const std::string& text);
    static AnalyticsParameter Integer(std::string name, long long number);
    static AnalyticsParameter Number(std::string name, double number);
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The name of a start-up status, for the log: 0 "Available", then the ways a service can be
// unavailable.
std::string_view DependencyStatusName(int status);

// What a service is started with.
struct AnalyticsStart {
    std::string appKey;    // the service's key or token for this app; may be empty
    bool sandbox = false;  // a test environment instead of production
    bool verboseLog = false;
};

// One outside analytics service as the game sees it (events out, nothing in). A phone build fills
// it with a vendor's SDK; this build records every event locally (AnalyticsJournal).
class AnalyticsProvider {
public:
    virtual ~AnalyticsProvider() = default;

    // Starts the service; `done` gets 0 when it is ready, another status when it is not. The
    // answer comes on the main thread, never from inside this call.
    virtual void Initialise(const AnalyticsStart& start, std::function<void(int status)> done) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace stage
