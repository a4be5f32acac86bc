#include <gtest/gtest.h>

#include "framework/MorDataManager.h"
#include "platform/core/Object.h"
#include "services/LoadingPopup.h"
#include "services/Preload.h"
#include "ui/MenuScene.h"
#include "ui/PolicyPopup.h"

namespace {

using StartUpTest = MenuSceneTest;

// The game's own first scene and policy popup: accepting leads into level 0, and the next start
// goes to the main menu.
TEST_F(StartUpTest, FirstStartAcceptsThePolicyAndPlaysLevelZeroThenTheMenuFollows) {
    Open("Preload");
    RunFrames(100);
    ASSERT_EQ(stage::SceneManager::ActiveSceneName(), "Preload");
    Find<PolicyPopup>().acceptButton->onClick().Invoke();
    RunFrames(80);  // 1.6 s
    EXPECT_EQ(CustomSceneManager::CurrentLevelData()->SceneName(), "Level0");
    RunFrames(5);
    EXPECT_FALSE(LoadingPopup::Visible());

    ShellAssets::Restart();
    EXPECT_TRUE(Preload::PolicyAccepted());
    EXPECT_FALSE(Preload::FirstLaunch());
    stage::Engine::Reset();
    Open("Preload");
    EXPECT_EQ(stage::World::FindObjectOfType<PolicyPopup>(), nullptr);
    RunFrames(80);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
