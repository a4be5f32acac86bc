/*
 * Keeps the ids of found discoveries as one string list in the save store.
 */
#include "progression/DiscoveryDataManager.h"

#include <algorithm>

#include "framework/MorDataManager.h"
#include "platform/core/Log.h"

namespace {

const std::string DiscoveredIdsKey = "discovered_ids";

}  // namespace

Morva::SharedStringList DiscoveryDataManager::DiscoveredIds() {
    return Morva::MorDataManager::GetStringList(DiscoveredIdsKey);
}

bool DiscoveryDataManager::IsDiscovered(const std::string& id) {
    const Morva::SharedStringList ids = DiscoveredIds();
    return std::find(ids->begin(), ids->end(), id) != ids->end();
}

void DiscoveryDataManager::Discover(const std::string& id) {
    if (IsDiscovered(id)) {
        stage::Log::Error("DiscoveryManager: Try To add same item multiple times");
        return;
    }
    // DiscoveredIds returns the stored list itself, so appending is enough and nothing has to be
    // written back.
    DiscoveredIds()->push_back(id);
}
