/*
 * Decides which implementation of adverts, analytics and remote configuration the managers get.
 * Each Make function uses the factory that was set, if there is one, and otherwise builds the
 * local default. The caller owns the result, so setting or resetting a factory affects only
 * providers made later. Set one before the manager that needs it starts: MaxSDKManager, for
 * example, calls MakeAds once, in OnAwake.
 */
#include "services/ServiceProviders.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/services/AnalyticsJournal.h"
#include "services/BuildSettings.h"
#include "services/DesktopAdsProvider.h"
#include "services/Preload.h"

namespace {

constexpr const char* RemoteConfigDefaults = "settings/remote-config.json";
constexpr const char* RemoteConfigCache = "remote-config.json";

// The static is created on the first call, so a factory can be set even from another file's static
// initialiser. The two functions below work the same way.
ServiceProviders::AdsFactory& Ads() {
    static ServiceProviders::AdsFactory factory;
    return factory;
}
ServiceProviders::AnalyticsFactory& Analytics() {
    static ServiceProviders::AnalyticsFactory factory;
    return factory;
}
ServiceProviders::RemoteConfigFactory& RemoteConfig() {
    static ServiceProviders::RemoteConfigFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<stage::AdsProvider> ServiceProviders::MakeAds(MorEditorAdsManager& screens) {
    if (Ads()) {
        return Ads()(screens);
    }
    return std::make_unique<DesktopAdsProvider>(screens);
}

std::unique_ptr<stage::AnalyticsProvider> ServiceProviders::MakeAnalytics(
    const std::string& service, const std::map<std::string, std::string>& readableNames) {
    if (Analytics()) {
        return Analytics()(service, readableNames);
    }
    return std::make_unique<stage::JournalAnalyticsProvider>(service, readableNames);
}

std::unique_ptr<stage::RemoteConfigProvider> ServiceProviders::MakeRemoteConfig() {
    if (RemoteConfig()) {
        return RemoteConfig()();
    }
    // The defaults come from the game's assets and the cache goes to the persistent data folder.
    // These designated initialisers must follow the order in which Sources declares its fields.
    return std::make_unique<stage::LocalRemoteConfig>(stage::LocalRemoteConfig::Sources{
        .defaultsPath = stage::JoinPath(stage::Application::AssetsPath(), RemoteConfigDefaults),
        .cachePath = stage::JoinPath(stage::Application::PersistentDataPath(), RemoteConfigCache),
        .url = BuildSettings::OptionalText(BuildSettings::RemoteConfigUrl),
    });
}

void ServiceProviders::SetAdsFactory(AdsFactory factory) {
    Ads() = std::move(factory);
}

void ServiceProviders::SetAnalyticsFactory(AnalyticsFactory factory) {
    Analytics() = std::move(factory);
}

void ServiceProviders::SetRemoteConfigFactory(RemoteConfigFactory factory) {
    RemoteConfig() = std::move(factory);
}

// An empty factory is what makes the Make functions fall back to their defaults.
void ServiceProviders::ResetFactories() {
    Ads() = nullptr;
    Analytics() = nullptr;
    RemoteConfig() = nullptr;
}

void ServiceProviders::OpenAnalyticsJournal() {
    stage::AnalyticsJournal::Install();
    stage::AnalyticsJournal& journal = stage::AnalyticsJournal::Shared();
    // Passed as a function, so each check reads the policy flag as it is at that moment. It is set
    // before Open, so the check is in place by the time the journal has its collector address.
    journal.SetConsentCheck([] { return Preload::PolicyAccepted(); });
    journal.Open(stage::Application::PersistentDataPath(),
                 BuildSettings::OptionalText(BuildSettings::AnalyticsCollectorUrl));
}
