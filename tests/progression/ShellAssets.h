#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TempDataFolder.h"

// The game shell's test surroundings: the assets of tests/fixtures/shell (or, with an empty
// folder name, the game's own built assets), a fresh data folder with an unloaded save store, and
// the warnings and errors logged meanwhile (kept off standard error).
class ShellAssets {
public:
    explicit ShellAssets(std::string_view fixture = "shell")
        : previous_(stage::Application::AssetsPath()) {
        if (!fixture.empty()) {
            stage::Application::SetAssetsPath(std::string(SKYROPE_FIXTURE_DIR) + "/" +
                                              std::string(fixture));
        } else {
            stage::Application::LocateAssets(nullptr);
        }
        stage::Resources::ClearCache();
        Morva::MorDataManager::Unload();
        stage::Log::SetQuiet(true);
        listener_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view text) {
            if (level == stage::LogLevel::Error) {
                errors.emplace_back(text);
            } else if (level == stage::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
    }
    ~ShellAssets() {
        stage::Log::RemoveListener(listener_);
        stage::Log::SetQuiet(false);
        Morva::MorDataManager::Unload();
        stage::Application::SetAssetsPath(previous_);
        stage::Resources::ClearCache();
    }
    ShellAssets(const ShellAssets&) = delete;
    ShellAssets& operator=(const ShellAssets&) = delete;

    // A restart of the game: the store is read again from the file on next use.
    static void Restart() { Morva::MorDataManager::Unload(); }

    TempDataFolder data;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    std::string previous_;
    int listener_ = 0;
};
