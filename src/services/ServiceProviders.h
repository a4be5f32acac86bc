#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/AdsProvider.h"
#include "platform/services/AnalyticsProvider.h"
#include "platform/services/RemoteConfig.h"
#include "services/MorEditorAdsManager.h"

// Where the game's service classes get their outside services from. This build's providers are
// local (the analytics journal, remote configuration from files and a configured address, the
// offline advert screens); tests and autoplay replace a factory before the service comes to life.
class ServiceProviders {
public:
    // The desktop provider draws its adverts with `screens`.
    using AdsFactory =
        std::function<std::unique_ptr<stage::AdsProvider>(MorEditorAdsManager& screens)>;
    using AnalyticsFactory = std::function<std::unique_ptr<stage::AnalyticsProvider>(
        const std::string& service, const std::map<std::string, std::string>& readableNames)>;
    using RemoteConfigFactory = std::function<std::unique_ptr<stage::RemoteConfigProvider>()>;

    static std::unique_ptr<stage::AdsProvider> MakeAds(MorEditorAdsManager& screens);
    static std::unique_ptr<stage::AnalyticsProvider> MakeAnalytics(
        const std::string& service, const std::map<std::string, std::string>& readableNames = {});
    static std::unique_ptr<stage::RemoteConfigProvider> MakeRemoteConfig();

    static void SetAdsFactory(AdsFactory factory);
    static void SetAnalyticsFactory(AnalyticsFactory factory);
    static void SetRemoteConfigFactory(RemoteConfigFactory factory);
    // Back to this build's own providers.
    static void ResetFactories();

    // Opens the analytics journal in the data folder, with the collector of the build settings,
    // recording only once the player has accepted the privacy policy.
    static void OpenAnalyticsJournal();
};
