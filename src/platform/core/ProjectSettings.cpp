#include "platform/core/ProjectSettings.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

nlohmann::json& Settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
    const auto parsed = ReadJsonFile(path);
    if (!parsed) {
        return false;
    }
    if (!parsed->is_object()) {
        Log::Error(path + ": the project settings must be a JSON object");
        return false;
    }
    Apply(*parsed);
    return true;
}

bool ProjectSettings::LoadFromAssets() {
    return Load(JoinPath(Application::AssetsPath(), "settings/project.json"));
}

void ProjectSettings::Apply(const nlohmann::json& settings) {
    Settings() = settings;
    const nlohmann::json& time = Section("time");
    if (const auto it = time.find("fixedDeltaTime"); it != time.end() && it->is_number()) {
        Time::SetFixedDeltaTime(it->get<float>());
    }
    const auto layers = settings.find("layers");
    if (layers != settings.end() && layers->is_array()) {
        std::vector<std::string> names;
        for (const auto& name : *layers) {
            names.push_back(name.is_string() ? name.get<std::string>() : std::string());
        }
        Layers::SetNames(std::move(names));
    }
}

const nlohmann::json& ProjectSettings::Section(std::string_view name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& settings = Settings();
    const auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : empty;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    const auto& names = LayerNames();
    return layer >= 0 && static_cast<size_t>(layer) < names.size()
               ? names[static_cast<size_t>(layer)]
               : "";
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

void Layers::SetNames(std::vector<std::string> names) {
    if (names.size() > 32) {
        Log::Error("At most 32 physics layers; the rest are ignored");
        names.resize(32);
    }
    LayerNames() = std::move(names);
}

const std::vector<std::string>& Layers::Names() {
    return LayerNames();
}

}  // namespace stage
