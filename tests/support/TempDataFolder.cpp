/*
 * Makes a uniquely named folder, points the engine's persistent data path at it and reloads the
 * preferences, so that nothing saved by an earlier test is read.
 */
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/PlayerPrefs.h"

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyrope-test-XXXXXX").string();
    // Replaces the six X in the string itself, so the path is copied only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "Could not make a temporary data folder from " << pattern;
    }
    path = pattern;
    stage::Application::SetPersistentDataPath(path);
    stage::PlayerPrefs::Reload();
}

TempDataFolder::~TempDataFolder() {
    stage::PlayerPrefs::Reload();
    // With an error code, a failed removal is ignored instead of thrown from a destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

std::string TempDataFolder::File(std::string_view name) const {
    return stage::JoinPath(path, name);
}
