#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// The project's sorting layers, drawn back to front in the order the project settings list them
// ("sortingLayers": {"names": [...]} in assets/settings/project.json). A renderer's layer decides
// first, its sorting order second, its creation order last.
class SortingLayer {
public:
    // The layer's place in the list; an unknown name counts as "Default" (one warning per name).
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
    // Replaces the settings' list (tests); nullopt goes back to the settings.
    static void SetNames(std::optional<std::vector<std::string>> names);
};

}  // namespace stage
