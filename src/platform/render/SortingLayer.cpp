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

std::vector<std::string> SortingLayer::Names() {
    if (Override()) {
        return *Override();
    }
    std::vector<std::string> names;
    const nlohmann::json& section = ProjectSettings::Section("sortingLayers");
    if (const auto it = section.find("names"); it != section.end() && it->is_array()) {
        for (const auto& name : *it) {
            if (name.is_string()) {
                names.push_back(name.get<std::string>());
            }
        }
    }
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

// Looked up when a renderer's layer is set, never per frame, so reading the settings each time
// costs nothing that matters and follows settings applied later.
int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const std::vector<std::string> names = Names();
    int defaultValue = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
        if (names[i] == "Default") {
            defaultValue = static_cast<int>(i);
        }
    }
    static std::set<std::string, std::less<>> warned;
    if (!name.empty() && warned.insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer '" + std::string(name) + "'; drawn on \"Default\"");
    }
    return defaultValue;
}

void SortingLayer::SetNames(std::optional<std::vector<std::string>> names) {
    Override() = std::move(names);
}

}  // namespace stage
