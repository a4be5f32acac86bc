/*
 * Turns the authored asset names into loaded levels, in order, and supplies the list's store key
 * and level numbers. Fields fills the names first, OnLoaded resolves them, and UpdateLevelNo
 * numbers what remains.
 */
#include "progression/LevelListData.h"

#include <filesystem>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

void LevelListData::Fields(stage::FieldVisitor& f) {
    f("levels", levelNames_);
    f("levelType", type);
}

void LevelListData::OnLoaded() {
    levels.clear();
    for (const std::string& levelName : levelNames_) {
        std::shared_ptr<LevelData> level = stage::Resources::LoadAsset<LevelData>(levelName);
        if (!level) {
            stage::Log::Error("Level list " + name() + ": no level data '" + levelName +
                              "'; it is left out of the list");
            continue;
        }
        if (!std::filesystem::exists(stage::SceneManager::ScenePath(level->sceneName))) {
            stage::Log::Warning("Level list " + name() + ": level '" + levelName +
                                "' names the scene '" + level->sceneName +
                                "', which does not exist");
        }
        levels.push_back(std::move(level));
    }
    // The names serve one load: OnLoaded clears `levels` at its start, so running it again needs
    // Fields to have refilled them.
    levelNames_.clear();
}

std::string LevelListData::SerializationId() const {
    return std::to_string(static_cast<std::int32_t>(type));
}

void LevelListData::UpdateLevelNo() {
    for (size_t i = 0; i < levels.size(); ++i) {
        // If the second of three levels was left out, the third gets order 1. Stars are stored by
        // this index, so reordering the list moves saved stars to other levels.
        levels[i]->order = static_cast<std::int32_t>(i);
    }
}
