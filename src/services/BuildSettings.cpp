/*
 * Looks up strings in the project settings' "build" section; a value of another type, such as a
 * number, counts as absent, and the two lookups differ only in whether that is logged.
 */
#include "services/BuildSettings.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

std::string BuildSettings::Text(std::string_view key) {
    const nlohmann::json& build = stage::ProjectSettings::Section("build");
    const auto found = build.find(key);
    if (found == build.end() || !found->is_string()) {
        stage::Log::Error("The build has no text setting '" + std::string(key) + "'");
        return {};
    }
    return found->get<std::string>();
}

std::string BuildSettings::OptionalText(std::string_view key) {
    const nlohmann::json& build = stage::ProjectSettings::Section("build");
    const auto found = build.find(key);
    return found != build.end() && found->is_string() ? found->get<std::string>() : std::string();
}
