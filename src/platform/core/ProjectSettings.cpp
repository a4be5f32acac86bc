/*
 * Holds the applied settings document, its version counter and the layer names as state shared by
 * the whole program. Load() reads a file, drops values that do not fit and passes the rest to
 * Apply(), which replaces the document, raises the version and hands the fixed step and layer
 * names to Time and Layers. Readers go through Section(). A layer's index in the name list is also
 * its bit in a mask.
 */
#include "platform/core/ProjectSettings.h"

#include <algorithm>
#include <cstdio>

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

uint64_t& AppliedVersion() {
    static uint64_t version = 0;
    return version;
}

// "Default" is layer 0 until SetNames() replaces the whole list.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

// A number of the settings that must lie in a range to keep the game responsive.
struct SettingRange {
    const char* section;
    const char* name;
    double min;
    double max;
    // Asks for a JSON integer, so 8.0 is refused although its value is whole.
    bool whole;
};

constexpr SettingRange SettingRanges[] = {
    {"time", "fixedDeltaTime", 0.001, 0.1, false},
    {"physics", "velocityIterations", 1, 100, true},
    {"physics", "positionIterations", 1, 100, true},
};

// Prints 0.001 as "0.001" and 100 as "100", where std::to_string would give "0.001000" and
// "100.000000".
std::string Shortest(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// Drops every setting outside its range or of the wrong kind, with an error naming the file, so
// the engine's default takes its place.
void DropBadSettings(nlohmann::json& settings, const std::string& path) {
    for (const SettingRange& range : SettingRanges) {
        const auto section = settings.find(range.section);
        if (section == settings.end() || !section->is_object() || !section->contains(range.name)) {
            continue;
        }
        const nlohmann::json& value = (*section)[range.name];
        // The kind is tested first because get<double>() throws on a text or a list. Both bounds
        // are accepted.
        const bool fits = (range.whole ? value.is_number_integer() : value.is_number()) &&
                          value.get<double>() >= range.min && value.get<double>() <= range.max;
        if (!fits) {
            Log::Error(path + ": " + range.section + "." + range.name + " must be " +
                       (range.whole ? "a whole number " : "a number ") + "from " +
                       Shortest(range.min) + " to " + Shortest(range.max) + ", not " +
                       value.dump() + "; using the default");
            // Erased only after the message is built, since `value` refers into this section.
            section->erase(range.name);
        }
    }
    const auto layers = settings.find("layers");
    if (layers == settings.end()) {
        return;
    }
    // One entry that is not a text discards the whole list: dropping it alone would shift the
    // index of each layer after it.
    const bool named = layers->is_array() && layers->size() <= 32 &&
                       std::all_of(layers->begin(), layers->end(),
                                   [](const nlohmann::json& name) { return name.is_string(); });
    if (!named) {
        Log::Error(path +
                   ": \"layers\" must be a list of at most 32 layer names; using the "
                   "default layers");
        settings.erase("layers");
    }
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
    auto parsed = ReadJsonFile(path);
    if (!parsed) {
        return false;
    }
    if (!parsed->is_object()) {
        Log::Error(path + ": the project settings must be a JSON object");
        return false;
    }
    // The early returns above apply nothing, so settings from an earlier load stay in force and
    // the version does not move.
    DropBadSettings(*parsed, path);
    Apply(*parsed);
    return true;
}

bool ProjectSettings::LoadFromAssets() {
    return Load(JoinPath(Application::AssetsPath(), "settings/project.json"));
}

// Checks only the kind of what it uses; the ranges are checked in Load(). A document without a
// fixed step or a layer list leaves the earlier ones in place.
void ProjectSettings::Apply(const nlohmann::json& settings) {
    // Destroys the old document, so a reference Section() gave into it must not be used past this
    // point.
    Settings() = settings;
    ++AppliedVersion();
    const nlohmann::json& time = Section("time");
    if (const auto it = time.find("fixedDeltaTime"); it != time.end() && it->is_number()) {
        Time::SetFixedDeltaTime(it->get<float>());
    }
    const auto layers = settings.find("layers");
    if (layers != settings.end() && layers->is_array()) {
        std::vector<std::string> names;
        for (const auto& name : *layers) {
            // An empty name holds the place of an entry that is not a text: ["Default", 5,
            // "Water"] keeps Water at layer 2.
            names.push_back(name.is_string() ? name.get<std::string>() : std::string());
        }
        Layers::SetNames(std::move(names));
    }
}

uint64_t ProjectSettings::Version() {
    return AppliedVersion();
}

const nlohmann::json& ProjectSettings::Section(std::string_view name) {
    // Static, because the caller receives a reference that must outlive this call.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& settings = Settings();
    const auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : empty;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Empty names are placeholders and do not match, not even an empty query. Of two equal
        // names the lower index wins.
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
            // With Default at 0 and Water at 4, the mask is 1 | 16 = 17. Unknown names add no bit.
            // The shift is unsigned so that layer 31 fits.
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
