/*
 * Completes the first few levels and then opens the level menu, so that the menu appears with
 * progress already made.
 */
#include "ui/testbed/LevelMenuTestbed.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "progression/LevelDataManager.h"
#include "services/CustomSceneManager.h"

void LevelMenuTestbed::Fields(stage::FieldVisitor& f) {
    f("beatenLevels", beatenLevels);
}

void LevelMenuTestbed::Start() {
    constexpr auto Skyrun = LevelListData::Type::Skyrun;
    // Capped at the levels that exist: asking for 50 of 30 completes 30. Zero or a negative number
    // completes none.
    const int beaten = std::min(beatenLevels, LevelDataManager::GetNumberOfLevels(Skyrun));
    for (int i = 0; i < beaten; ++i) {
        LevelDataManager::LevelComplete(Skyrun, i, 3);
    }
    CustomSceneManager::LoadLevelMenu();
}
