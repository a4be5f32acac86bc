/*
 * Records wins in the Skyrun level list and then loads a menu scene, so the wins are in place
 * before the menu opens.
 */
#include "ui/testbed/MenuTestbed.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "progression/LevelDataManager.h"
#include "services/CustomSceneManager.h"

void MenuTestbed::Fields(stage::FieldVisitor& f) {
    f("beatenLevels", beatenLevels);
    f("menu", menu);
}

void MenuTestbed::Start() {
    constexpr auto Skyrun = LevelListData::Type::Skyrun;
    // Capped at the list's length: 12 wins asked of a 10-level list complete levels 0 to 9.
    const int beaten = std::min(beatenLevels, LevelDataManager::GetNumberOfLevels(Skyrun));
    for (int i = 0; i < beaten; ++i) {
        LevelDataManager::LevelComplete(Skyrun, i, 3);
    }
    // Any text but MainMenu, a misspelling included, opens the level menu.
    if (menu == "MainMenu") {
        CustomSceneManager::LoadMainMenu();
    } else {
        CustomSceneManager::LoadLevelMenu();
    }
}
