/*
 * Serves typed reads and writes from one JSON object held in memory. The first call that needs the
 * object loads it through Prefs(); setters and deletes then touch only that copy, and Save()
 * writes the whole object back. Reload() empties the shared optional, which also drops unsaved
 * changes.
 */
#include "platform/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/DamagedFile.h"
#include "platform/core/Files.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace stage {
namespace {

constexpr const char* FileName = "prefs.json";

std::optional<nlohmann::json>& Loaded() {
    static std::optional<nlohmann::json> prefs;
    return prefs;
}

std::string PrefsPath() {
    return JoinPath(Application::PersistentDataPath(), FileName);
}

nlohmann::json& Prefs() {
    auto& prefs = Loaded();
    if (prefs) {
        return *prefs;
    }
    // Set before the file is read, so a missing or damaged file still leaves an empty object, and
    // later calls return above instead of reading and logging again.
    prefs = nlohmann::json::object();
    const std::string path = PrefsPath();
    const auto text = ReadWholeFile(path);
    if (!text) {
        return *prefs;
    }
    // Describes text that parses but holds something else, such as a list.
    std::string whatIsWrong = "not a JSON object";
    auto parsed = ParseJson(*text, whatIsWrong);
    if (parsed && parsed->is_object()) {
        prefs = std::move(*parsed);
        return *prefs;
    }
    // Kept aside like a damaged save, so the defaults written next do not erase it.
    std::string error;
    const auto kept = KeepDamagedFile(path, error);
    Log::Error("The preferences file " + path + " is " + whatIsWrong + "; " +
               (kept ? "it is kept as " + *kept : "it could not be kept aside (" + error + ")") +
               " and the game starts with default preferences.");
    return *prefs;
}

template <typename T>
T Get(const std::string& key, T defaultValue, bool (nlohmann::json::*check)() const noexcept) {
    const nlohmann::json& prefs = Prefs();
    const auto it = prefs.find(key);
    // A value of another kind counts as missing. With 2.5 stored, GetInt() answers its default;
    // with 3 stored, GetFloat() answers 3.0, because is_number accepts integers too.
    if (it == prefs.end() || !((*it).*check)()) {
        return defaultValue;
    }
    return it->template get<T>();
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue, &nlohmann::json::is_number_integer);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue, &nlohmann::json::is_number);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue, &nlohmann::json::is_string);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Prefs()[key] = value;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Prefs()[key] = value;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Prefs()[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Prefs().contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Prefs().erase(key);
}
void PlayerPrefs::DeleteAll() {
    // Prefs() loads the file first if needed, so a damaged one is handed to KeepDamagedFile()
    // before a later Save() writes over it.
    Prefs() = nlohmann::json::object();
}

void PlayerPrefs::Save() {
    WriteFileAtomically(PrefsPath(), Prefs().dump());
}

void PlayerPrefs::Reload() {
    Loaded().reset();
}

}  // namespace stage
