#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ScriptedAdsProvider.h"
#include "services/AdjustSDKManager.h"
#include "services/ServiceProviders.h"
#include "services/StageAnalyticsManager.h"
#include "support/RecordingAnalytics.h"

// The game's services for one test: a scripted ads network, and analytics services that record
// what they are sent. A fixture derives from it and calls Install and Uninstall.
class ScriptedServices {
protected:
    void Install() {
        ServiceProviders::SetAdsFactory([this](MorEditorAdsManager&) {
            auto made = std::make_unique<stage::ScriptedAdsProvider>(script);
            ads = made.get();
            return made;
        });
        ServiceProviders::SetAnalyticsFactory(
            [this](const std::string& service, const std::map<std::string, std::string>&) {
                return std::make_unique<RecordingAnalytics>(service, sent, analyticsStatus);
            });
        StopStartedServices();
    }
    void Uninstall() {
        StopStartedServices();
        ServiceProviders::ResetFactories();
    }

    // The services that outlive their objects start again with this test's providers.
    static void StopStartedServices() {
        AdjustSDKManager::StopService();
        StageAnalyticsManager::StopService();
    }

    stage::AdsScript script;                    // for the next ads network made
    stage::ScriptedAdsProvider* ads = nullptr;  // the one made
    std::vector<std::string> sent;              // every analytics event, in order
    int analyticsStatus = 0;                    // what the analytics services answer at start-up
};
