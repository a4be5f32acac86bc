#include "services/StageAnalyticsManager.h"

#include <memory>

#include "services/CustomSceneManager.h"
#include "services/ServiceProviders.h"

void StageAnalyticsManager::SendLevelStart() {
    // Started on first use and kept for the run, as the engine's service is.
    static std::unique_ptr<stage::AnalyticsProvider> service = [] {
        auto made = ServiceProviders::MakeAnalytics("stage");
        made->Initialise({}, {});
        return made;
    }();
    service->LogEvent("level_start",
                      {stage::AnalyticsParameter::Integer(
                          "level_index", CustomSceneManager::CurrentLevelData()->order)});
}
