#include "services/CustomSceneManager.h"

#include <filesystem>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/LoadingPopup.h"

namespace {

std::shared_ptr<LevelData>& CurrentLevel() {
    static std::shared_ptr<LevelData> currentLevelData;
    return currentLevelData;
}

// A scene load replaces the whole scene; asking for one that does not exist would leave the
// player on an empty screen, so the request is refused and the current screen stays.
bool SceneExists(const std::string& sceneName) {
    if (std::filesystem::exists(stage::SceneManager::ScenePath(sceneName))) {
        return true;
    }
    stage::Log::Error("There is no scene '" + sceneName + "' to load; staying in '" +
                      stage::SceneManager::ActiveSceneName() + "'");
    return false;
}

}  // namespace

void CustomSceneManager::LoadMainMenu() {
    StartLoad(std::string(MainMenuScene), 1);
}

void CustomSceneManager::LoadLevelMenu() {
    StartLoad(std::string(LevelMenuScene), 1);
}

void CustomSceneManager::LoadMission(const std::shared_ptr<LevelData>& levelData) {
    STAGE_ASSERT(levelData != nullptr, "LoadMission needs a level");
    if (!levelData) {
        return;
    }
    // A level load keeps the cover up one frame longer, while the level sets itself up.
    if (StartLoad(levelData->sceneName, 2)) {
        CurrentLevel() = levelData;
    }
}

bool CustomSceneManager::IsMissionScene() {
    const std::string& active = stage::SceneManager::ActiveSceneName();
    return active != MainMenuScene && active != LevelMenuScene;
}

std::shared_ptr<LevelData> CustomSceneManager::CurrentLevelData() {
    std::shared_ptr<LevelData>& current = CurrentLevel();
    if (!current) {
        stage::Log::Warning("TEST LEVEL");
        current = std::make_shared<LevelData>();
        current->order = 0;
    }
    return current;
}

void CustomSceneManager::ForgetCurrentLevel() {
    CurrentLevel().reset();
}

// One load at a time: a second press of a menu button while the cover is up changes nothing.
bool CustomSceneManager::Loading() {
    return InstanceExists() && Instance()->loading_.IsRunning();
}

bool CustomSceneManager::CanLoad(const std::string& sceneName) {
    if (Loading()) {
        stage::Log::Info("A scene is loading already; '" + sceneName + "' is not loaded");
        return false;
    }
    return SceneExists(sceneName);
}

bool CustomSceneManager::StartLoad(std::string sceneName, int framesAfterLoad) {
    if (!CanLoad(sceneName)) {
        return false;
    }
    if (CustomSceneManager* manager = Instance()) {
        manager->loading_ =
            manager->StartSequence(LoadSceneRoutine(std::move(sceneName), framesAfterLoad));
    }
    return true;
}

stage::Sequence CustomSceneManager::LoadSceneRoutine(std::string sceneName, int framesAfterLoad) {
    LoadingPopup::Show();
    co_await stage::NextFrame{};
    stage::SceneManager::LoadScene(sceneName);
    for (int i = 0; i < framesAfterLoad; ++i) {
        co_await stage::NextFrame{};
    }
    LoadingPopup::Hide();
}
