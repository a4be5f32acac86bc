#include "services/GameAnalyticsSDKManager.h"

#include <cstdio>

#include "platform/core/Application.h"
#include "services/CustomSceneManager.h"
#include "services/ServiceProviders.h"

void GameAnalyticsSDKManager::OnAwake() {
    // On phones of the iPhone family the answer to the tracking-authorisation request starts the
    // service, whatever it is; this build has no such request, so it starts at once.
    service_ = ServiceProviders::MakeAnalytics("gameanalytics");
    service_->Initialise({}, {});
}

void GameAnalyticsSDKManager::SendLevelStart() {
    GameAnalyticsSDKManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    char level[16];
    std::snprintf(level, sizeof level, "%05d", CustomSceneManager::CurrentLevelData()->order);
    using stage::AnalyticsParameter;
    manager->service_->LogEvent(
        "progression",
        {AnalyticsParameter::Text("status", "start"),
         AnalyticsParameter::Text("progression01", std::string(stage::Application::Version())),
         AnalyticsParameter::Text("progression02", level)});
}
