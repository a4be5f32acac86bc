#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// The project's settings file (assets/settings/project.json): sections for time, layers, the
// collision matrix, sorting layers and the build settings. Each layer of the engine reads its own
// section.
class ProjectSettings {
public:
    // Reads the file and applies what the core owns (fixed step, layer names). A missing or broken
    // file is logged and the defaults stay.
    static bool Load(const std::string& path);
    static bool LoadFromAssets();
    static void Apply(const nlohmann::json& settings);
    // The named section, or an empty object.
    static const nlohmann::json& Section(std::string_view name);
    // Goes up at every Apply: what is read from a section can be kept until it moves.
    static uint64_t Version();
};

// Named physics layers, 32 at most; the index is the object's layer number.
class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unknown
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetNames(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
};

}  // namespace stage
