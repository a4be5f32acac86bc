#include "services/StageAnalyticsManager.h"

#include <memory>

#include "services/CustomSceneManager.h"
#include "services/ServiceProviders.h"

namespace {

// Started on first use and kept for the run, as the engine's service is.
std::unique_ptr<stage::AnalyticsProvider>& Service() {
    static std::unique_ptr<stage::AnalyticsProvider> service;
    return service;
}

}  // namespace

void StageAnalyticsManager::SendLevelStart() {
    auto& service = Service();
    if (!service) {
        service = ServiceProviders::MakeAnalytics("stage");
        service->Initialise({}, {});
    }
    service->LogEvent("level_start",
                      {stage::AnalyticsParameter::Integer(
                          "level_index", CustomSceneManager::CurrentLevelData()->order)});
}

void StageAnalyticsManager::StopService() {
    Service().reset();
}
