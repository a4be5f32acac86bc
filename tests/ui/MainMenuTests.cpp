/*
 * Checks the main menu: where play leads, quitting with the back key, the coin balance, the slide
 * between main and settings mode, and the three settings switches. Saved state is prepared before
 * the scene opens, and buttons are pressed by invoking their click events. The switches share one
 * parameterized test, which presses each twice and reads the saved value back after a restart.
 */
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "ui/MenuScene.h"
#include "ui/MusicButton.h"
#include "ui/SoundButton.h"
#include "ui/VibrationButton.h"

namespace {

constexpr auto Skyrun = LevelListData::Type::Skyrun;

using MainMenuTest = MenuSceneTest;

TEST_F(MainMenuTest, PlayGoesToTheNextLevelToBeat) {
    // With level 0 beaten, level 1 is the next to beat and the one play must ask for.
    LevelDataManager::LevelComplete(Skyrun, 0, 3);
    Open("MainMenu");
    Find<MainMenu>().playButton->onClick().Invoke();
    EXPECT_EQ(AskedScene(), LevelDataManager::GetLevelData(Skyrun, 1)->sceneName);
}

TEST_F(MainMenuTest, PlayOpensTheLevelMenuOnceEveryLevelIsBeaten) {
    for (int i = 0; i < LevelDataManager::GetNumberOfLevels(Skyrun); ++i) {
        LevelDataManager::LevelComplete(Skyrun, i, 3);
    }
    Open("MainMenu");
    Find<MainMenu>().playButton->onClick().Invoke();
    RunFrames(2);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "LevelMenu");
}

TEST_F(MainMenuTest, BackKeyQuits) {
    // Input is installed before the scene opens, and frames without a key come first, so that the
    // quit can only come from the key press.
    stage::InstallInput();
    Open("MainMenu");
    RunFrames(3);
    EXPECT_FALSE(stage::Application::IsQuitting());
    stage::Input::FeedKey(stage::KeyCode::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(stage::Application::IsQuitting());
    // The key is released again so that it does not stay held in the shared input state.
    stage::Input::FeedKey(stage::KeyCode::Escape, false);
}

TEST_F(MainMenuTest, ShowsTheCoinBalance) {
    CurrencyManager::SetCoinNumber(1234);
    Open("MainMenu");
    EXPECT_EQ(Find<MainMenu>().coinText->text(), "1234");
}

TEST_F(MainMenuTest, SettingsSlideOnceAndShowTheVersionInSettingsMode) {
    Open("MainMenu");
    MainMenu& menu = Find<MainMenu>();
    // This position serves both modes: the container in use rests here, while the other waits more
    // than 1000 units above or below.
    const stage::Vector2 mainRest = menu.mainMenuButtonContainer->anchoredPosition();
    EXPECT_FALSE(menu.applicationVersionText->object().activeSelf());

    menu.settingsButton->onClick().Invoke();
    RunFrames(2);
    // The first slide is only two frames old. If this press were taken as well, the menu might not
    // end in settings mode with its containers exactly at rest.
    menu.settingsButton->onClick().Invoke();  // ignored: the slide runs
    RunFrames(20);
    EXPECT_FALSE(menu.MainMenuMode());
    EXPECT_TRUE(menu.applicationVersionText->object().activeSelf());
    EXPECT_EQ(menu.applicationVersionText->text(), "Version 0.1.0");
    EXPECT_EQ(menu.settingsButtonContainer->anchoredPosition(), mainRest);
    EXPECT_GT(menu.mainMenuButtonContainer->anchoredPosition().y, mainRest.y + 1000.0f);

    menu.backToMenuButton->onClick().Invoke();
    RunFrames(20);
    EXPECT_TRUE(menu.MainMenuMode());
    EXPECT_FALSE(menu.applicationVersionText->object().activeSelf());
    EXPECT_EQ(menu.mainMenuButtonContainer->anchoredPosition(), mainRest);
    EXPECT_LT(menu.settingsButtonContainer->anchoredPosition().y, mainRest.y - 1000.0f);
}

// Each settings button: its press, its icon and the saved setting behind it.
struct SettingCase {
    const char* name;
    // The button and icon are functions, not pointers, because the cases are built before any
    // scene is open. Each call looks the component up in the scene then loaded.
    stage::Button* (*button)();
    stage::Image* (*icon)();
    std::string onSprite;
    std::string offSprite;
    const char* key;
};

class SettingsButtons : public MainMenuTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingsButtons, PressFlipsTheSettingSavesItAndShowsIt) {
    const SettingCase& c = GetParam();
    Open("MainMenu");
    EXPECT_EQ(c.icon()->sprite().path(), c.onSprite);

    c.button()->onClick().Invoke();
    EXPECT_EQ(c.icon()->sprite().path(), c.offSprite);
    ShellAssets::Restart();
    // The fallback is the opposite of the expected value, here and after the second press. A key
    // that was never saved would return the fallback and fail, so the check cannot pass by
    // default.
    EXPECT_FALSE(Morva::MorDataManager::GetBool(c.key, true));

    c.button()->onClick().Invoke();
    EXPECT_EQ(c.icon()->sprite().path(), c.onSprite);
    ShellAssets::Restart();
    EXPECT_TRUE(Morva::MorDataManager::GetBool(c.key, false));
}

// The lambdas capture nothing and so convert to the plain function pointers of SettingCase. The
// last argument names each test after its setting.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, SettingsButtons,
    ::testing::Values(
        SettingCase{"Music", [] { return Find<MusicButton>().musicButton.Get(); },
                    [] { return Find<MusicButton>().musicButtonIcon.Get(); },
                    "sprites/menu/music_on.svg", "sprites/menu/music_off.svg", "music_on"},
        SettingCase{"Sound", [] { return Find<SoundButton>().soundButton.Get(); },
                    [] { return Find<SoundButton>().soundButtonIcon.Get(); },
                    "sprites/menu/sound_on.svg", "sprites/menu/sound_off.svg", "sound_on"},
        SettingCase{
            "Vibration", [] { return Find<VibrationButton>().GetComponent<stage::Button>(); },
            [] { return Find<VibrationButton>().buttonImage.Get(); },
            "sprites/menu/vibration_on.svg", "sprites/menu/vibration_off.svg", "vibration_on"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
