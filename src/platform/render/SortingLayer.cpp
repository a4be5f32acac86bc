/*
 * Keeps the ordered list of layer names and turns a name into its index, which is the sorting
 * value. Lookups go through Names(), which prefers the list given to SetNames and otherwise serves
 * one cached from the project settings, refreshed when their version changes.
 */
#include "platform/render/SortingLayer.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

namespace stage {
namespace {

std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> names;
    return names;
}

}  // namespace

// Every renderer looks its layer up when it is made and loaded, so the list is read from the
// settings once for each version of them.
const std::vector<std::string>& SortingLayer::Names() {
    if (Override()) {
        return *Override();
    }
    static std::vector<std::string> names;
    // A starting value that no ordinary version matches, so the first call reads the settings.
    static uint64_t readAt = ~0ull;
    if (readAt == ProjectSettings::Version()) {
        return names;
    }
    readAt = ProjectSettings::Version();
    names.clear();
    const nlohmann::json& section = ProjectSettings::Section("sortingLayers");
    if (const auto it = section.find("names"); it != section.end() && it->is_array()) {
        for (const auto& name : *it) {
            if (name.is_string()) {
                names.push_back(name.get<std::string>());
            }
        }
    }
    // The list is never left empty by the settings, so index 0 names a layer even when the section
    // is absent or malformed.
    if (names.empty()) {
        names.emplace_back("Default");
    }
    return names;
}

bool SortingLayer::Exists(std::string_view name) {
    for (const std::string& known : Names()) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const std::vector<std::string>& names = Names();
    int defaultValue = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
        // The search goes on after noting "Default", as the wanted name may follow it. With Back,
        // Default, Front, an unknown name gives 1; without a "Default" it gives 0.
        if (names[i] == "Default") {
            defaultValue = static_cast<int>(i);
        }
    }
    static std::set<std::string, std::less<>> warned;
    // An empty name falls back silently; insert reports true only the first time a name is seen.
    if (!name.empty() && warned.insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer '" + std::string(name) + "'; drawn on \"Default\"");
    }
    return defaultValue;
}

void SortingLayer::SetNames(std::optional<std::vector<std::string>> names) {
    Override() = std::move(names);
}

}  // namespace stage
