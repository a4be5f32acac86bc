/*
 * Logs adverts, level completions and advert revenue to one analytics provider kept for the whole
 * run. OnAwake creates and initialises it, and the static senders reach it through Service(),
 * dropping their event while it is absent or not initialised. Advert and level events pass through
 * Track, which swaps the readable name for its token; revenue is logged directly under its own
 * name.
 */
#include "services/AdjustSDKManager.h"

#include <map>
#include <memory>

#include "framework/MorDataManager.h"
#include "platform/core/Log.h"
#include "services/BuildSettings.h"
#include "services/LevelMilestones.h"
#include "services/ServiceProviders.h"

namespace {

const std::string LoginKey = "morva_login";

// Held here rather than in the instance, so it outlives the scene load that removes the manager.
// Returned by reference so that OnAwake can fill it and StopService can empty it.
std::unique_ptr<stage::AnalyticsProvider>& Service() {
    static std::unique_ptr<stage::AnalyticsProvider> service;
    return service;
}

// Level 5 reads the setting "AdjustLevel5Token".
std::string LevelTokenSetting(int levelNo) {
    return "AdjustLevel" + std::to_string(levelNo) + "Token";
}

// Each event's token, by the event's readable name.
const std::map<std::string, std::string>& Tokens() {
    // Read once, on the first call. A setting the build lacks is logged then and stays in the
    // table as an empty token, which Track drops.
    static const std::map<std::string, std::string> tokens = [] {
        std::map<std::string, std::string> read{
            {"inter", BuildSettings::Text("AdjustInterToken")},
            {"rewarded", BuildSettings::Text("AdjustRewardedToken")},
        };
        for (const int levelNo : LevelMilestones) {
            read["level_" + std::to_string(levelNo)] =
                BuildSettings::Text(LevelTokenSetting(levelNo));
        }
        return read;
    }();
    return tokens;
}

void Track(const std::string& event) {
    const auto& service = Service();
    const auto token = Tokens().find(event);
    if (!service || !service->IsInitialised() || token == Tokens().end() || token->second.empty()) {
        return;
    }
    service->LogEvent(token->second, {});
}

}  // namespace

void AdjustSDKManager::OnAwake() {
    if (Service()) {
        return;  // started by an earlier instance of this run
    }
    // The reverse of Tokens(), from token to name. "ad_revenue" maps to itself because
    // TrackAdRevenue logs it without a token.
    std::map<std::string, std::string> readableNames{{"ad_revenue", "ad_revenue"}};
    for (const auto& [name, token] : Tokens()) {
        readableNames[token] = name;
    }
    Service() = ServiceProviders::MakeAnalytics("adjust", readableNames);
    // The saved login flag picks the sandbox and the verbose log together; with no saved value it
    // is false, which means production.
    const bool loggedIn = Morva::MorDataManager::GetBool(LoginKey, false);
    Service()->Initialise({.appKey = BuildSettings::Text("AdjustAppToken"),
                           .sandbox = loggedIn,
                           .verboseLog = loggedIn},
                          {});
    stage::Log::Info(loggedIn ? "Adjust: started in the sandbox environment, verbose log"
                              : "Adjust: started in the production environment");
}

void AdjustSDKManager::SendInter() {
    stage::Log::Info("Adjust Inter Event");
    Track("inter");
}

void AdjustSDKManager::SendRewarded() {
    stage::Log::Info("Adjust Rewarded Event");
    Track("rewarded");
}

void AdjustSDKManager::TrackLevelProgression(int levelNo) {
    if (IsLevelMilestone(levelNo)) {
        // Must match the keys built in Tokens(): level 5 gives "level_5". A name without an entry
        // there sends nothing.
        Track("level_" + std::to_string(levelNo));
    }
}

void AdjustSDKManager::TrackAdRevenue(const stage::AdInfo& adInfo) {
    const auto& service = Service();
    if (!service || !service->IsInitialised()) {
        return;
    }
    using stage::AnalyticsParameter;
    service->LogEvent("ad_revenue", {AnalyticsParameter::Text("source", "applovin_max_sdk"),
                                     AnalyticsParameter::Number("revenue", adInfo.revenue),
                                     AnalyticsParameter::Text("currency", "USD"),
                                     AnalyticsParameter::Text("network", adInfo.networkName),
                                     AnalyticsParameter::Text("ad_unit", adInfo.adUnitIdentifier),
                                     AnalyticsParameter::Text("placement", adInfo.placement)});
}

void AdjustSDKManager::StopService() {
    // The senders do nothing from here until another OnAwake runs. The token table is kept, so a
    // restarted service uses the same tokens.
    Service().reset();
}
