#pragma once

#include <string>

namespace stage {

// The engine's small preference store: integers, floats and texts by key, kept in "prefs.json" in
// the data folder. Changes are in memory until Save().
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Forgets what is in memory, so the next read loads the file of the current data folder.
    static void Reload();
};

}  // namespace stage
