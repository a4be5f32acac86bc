/*
 * Tests how scenes are requested and loaded behind the loading cover, and which level counts as
 * the current one. A request puts up the cover at once, the scene changes in a following frame,
 * and the cover goes some frames later; while it is up, further requests are dropped. The tests
 * therefore step frames one by one or run enough of them for a load to finish before they look at
 * the scene, the cover and the level data.
 */
#include "services/CustomSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/SceneManager.h"
#include "progression/LevelDataManager.h"
#include "services/LoadingPopup.h"
#include "services/ShellScene.h"

namespace {

constexpr auto Skyrun = LevelListData::Type::Skyrun;

using CustomSceneManagerTest = ShellSceneTest;

TEST_F(CustomSceneManagerTest, OnlyTheTwoMenusAreNotMissionScenes) {
    const std::vector<std::pair<const char*, bool>> scenes{
        {"MainMenu", false}, {"LevelMenu", false}, {"First", true}, {"Preload", true}};
    for (const auto& [scene, mission] : scenes) {
        ASSERT_TRUE(stage::SceneManager::LoadSceneNow(scene) || std::string(scene) == "Preload");
        if (std::string(scene) != "Preload") {
            EXPECT_EQ(CustomSceneManager::IsMissionScene(), mission) << scene;
        }
    }
}

// No mission was requested, so the level data is made up on first use. The second call returns an
// equal result and adds no second warning, so that data is kept between calls.
TEST_F(CustomSceneManagerTest, LevelStartedDirectlyPlaysAsTestLevelZero) {
    const auto level = CustomSceneManager::CurrentLevelData();
    EXPECT_EQ(level->LevelNo(), 0);
    EXPECT_EQ(CustomSceneManager::CurrentLevelData(), level);
    EXPECT_EQ(std::ranges::count(assets.warnings, "TEST LEVEL"), 1);
}

// The scene loads at the end of the first frame; the cover goes two frames later for a level
// (which sets itself up meanwhile), one frame later for a menu.
TEST_F(CustomSceneManagerTest, CoverStaysUpAroundTheLoad) {
    // Each flag is the cover's state after one more frame. For the level, true, true, false, false
    // means that it is gone after the third frame.
    struct Load {
        void (*request)();
        const char* scene;
        std::vector<bool> coverAfterFrames;
    };
    const std::vector<Load> loads{
        {[] { CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, 1)); },
         "Second",
         {true, true, false, false}},
        {CustomSceneManager::LoadMainMenu, "MainMenu", {true, false, false}},
    };
    // The loads share one running game. The first must have dropped its cover before the second is
    // requested, or the second would be ignored; its four frames see to that.
    for (const Load& load : loads) {
        load.request();
        EXPECT_TRUE(LoadingPopup::Visible());
        std::vector<bool> cover;
        for (size_t frame = 0; frame < load.coverAfterFrames.size(); ++frame) {
            RunFrames(1);
            if (frame == 0) {
                EXPECT_EQ(stage::SceneManager::ActiveSceneName(), load.scene);
            }
            cover.push_back(LoadingPopup::Visible());
        }
        EXPECT_EQ(cover, load.coverAfterFrames) << load.scene;
    }
    // Going to the menu does not clear the level: the mission loaded first is still the current
    // one.
    EXPECT_EQ(CustomSceneManager::CurrentLevelData()->LevelNo(), 1);
}

TEST_F(CustomSceneManagerTest, SecondRequestDuringALoadIsIgnored) {
    // The first request wins. The later two change neither the scene nor the level data, so a
    // dropped request leaves no half-made change behind.
    CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, 1));
    CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, 2));
    CustomSceneManager::LoadMainMenu();
    RunFrames(5);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(CustomSceneManager::CurrentLevelData()->LevelNo(), 1);

    CustomSceneManager::LoadMainMenu();  // once the cover is gone, the next load goes ahead
    RunFrames(2);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(CustomSceneManagerTest, LevelWhoseSceneIsMissingKeepsTheCurrentScreen) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("MainMenu"));
    // Level 3 has data but no scene that can be loaded. The cover must come down all the same, or
    // the player would be stuck behind it; the failure is logged as an error.
    CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, 3));
    RunFrames(3);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(LoadingPopup::Visible());
    EXPECT_FALSE(assets.errors.empty());
}

}  // namespace
