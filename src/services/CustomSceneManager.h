#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/StageSingleton.h"
#include "platform/core/Sequence.h"
#include "progression/LevelData.h"

// Moves the game between its screens: the main menu, the level menu and the level scenes named by
// their LevelData, and remembers the level being played. The loads run as sequences on this
// long-lived object, so they outlive the scene that asked for them.
class CustomSceneManager : public Morva::StageSingleton<CustomSceneManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "CustomSceneManager"};

    static constexpr std::string_view MainMenuScene = "MainMenu";
    static constexpr std::string_view LevelMenuScene = "LevelMenu";

    static void LoadMainMenu();
    static void LoadLevelMenu();
    // Remembers the level, then loads its scene.
    static void LoadMission(const std::shared_ptr<LevelData>& levelData);
    // Any scene but the two menus, the first scene included.
    static bool IsMissionScene();
    // A load is under way (its cover still up); a further load request is refused meanwhile.
    static bool Loading();

    // The level being played. A level scene started directly, without LoadMission, plays as a
    // blank level numbered 0 (logged once as "TEST LEVEL").
    static std::shared_ptr<LevelData> CurrentLevelData();
    // Forgets the current level, as a restart of the game does (tests).
    static void ForgetCurrentLevel();

private:
    static bool CanLoad(const std::string& sceneName);
    // The cover stays up `framesAfterLoad` frames after the load request; false, with nothing
    // started, when the scene cannot load now.
    static bool StartLoad(std::string sceneName, int framesAfterLoad);
    static stage::Sequence LoadSceneRoutine(std::string sceneName, int framesAfterLoad);

    stage::SequenceHandle loading_;  // run-time: the load under way
};
