/*
 * Swaps the process-wide asset path, resource cache and log settings for the length of a scope:
 * the constructor remembers the old path and the destructor restores it.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

// Points the assets at tests/fixtures/framework while it lives, and collects the errors logged
// meanwhile (kept off standard error).
class FixtureAssets {
public:
    FixtureAssets() : previous_(stage::Application::AssetsPath()) {
        stage::Application::SetAssetsPath(std::string(SKYROPE_FIXTURE_DIR) + "/framework");
        // Emptied on both switches, so nothing loaded under one path is served under the other.
        stage::Resources::ClearCache();
        stage::Log::SetQuiet(true);
        listener_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view text) {
            if (level == stage::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    ~FixtureAssets() {
        stage::Log::RemoveListener(listener_);
        stage::Log::SetQuiet(false);
        stage::Application::SetAssetsPath(previous_);
        stage::Resources::ClearCache();
    }
    // The listener holds this object's address, and a copy's destructor would restore the path too
    // early.
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    std::vector<std::string> errors;

private:
    std::string previous_;
    int listener_ = 0;
};
