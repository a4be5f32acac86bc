/*
 * Tests the game's first scene: it waits for the policy to be accepted, applies upgrade steps for
 * saves of an older version and then opens a level or the main menu. Launch() loads the scene, and
 * RunUntilSceneLeaves() steps frames and measures how long it stays. Tests of a later launch write
 * their flags, save and restart before launching, so the scene reads them from the save file. A
 * restart at the end checks that the new state was saved too.
 */
#include "services/Preload.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/MorDataManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "services/LoadingPopup.h"
#include "services/ShellScene.h"

namespace {

constexpr float Frame = 0.02f;

class PreloadTest : public ShellSceneTest {
protected:
    // Starts the game's first scene.
    static void Launch() { ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Preload")); }
    // Runs frames until the scene changes (or `seconds` pass); the seconds it took.
    static float RunUntilSceneLeaves(float seconds) {
        // If the scene never changes, the loop ends at the limit and returns about `seconds`.
        // Callers pass 3 s and expect 1.5 s, so a scene that hangs fails their check.
        float elapsed = 0.0f;
        while (stage::SceneManager::ActiveSceneName() == "Preload" && elapsed < seconds) {
            RunFrames(1, Frame);
            elapsed += Frame;
        }
        return elapsed;
    }
};

TEST_F(PreloadTest, FirstLaunchWaitsForThePolicyThenGoesStraightIntoLevelZero) {
    Launch();
    // The policy has not been accepted, so passing time alone must not move the game on. The 1.5 s
    // are measured from the acceptance.
    RunFrames(100);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Preload");
    EXPECT_NE(stage::World::Find("PolicyGate"), nullptr);

    Preload::SetPolicyAccepted(true);
    const float waited = RunUntilSceneLeaves(3.0f);
    EXPECT_NEAR(waited, 1.5f, 0.1f);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "First");
    EXPECT_EQ(CustomSceneManager::CurrentLevelData()->LevelNo(), 0);
    // The level was properly requested through a mission load; the warning belongs to a level
    // scene started without one.
    EXPECT_TRUE(std::ranges::find(assets.warnings, "TEST LEVEL") == assets.warnings.end());

    ShellAssets::Restart();  // "first_launch" false and the install version reached the file
    EXPECT_FALSE(Preload::FirstLaunch());
    // The default of -1 differs from a real version, so a key missing from the file fails the
    // check.
    EXPECT_EQ(Morva::MorDataManager::GetInt("install_version", -1), Preload::CurrentVersion);
}

TEST_F(PreloadTest, LaterLaunchGoesToTheMainMenuWithoutThePolicy) {
    Preload::SetPolicyAccepted(true);
    Preload::SetFirstLaunch(false);
    ASSERT_TRUE(Morva::MorDataManager::Save());
    ShellAssets::Restart();

    Launch();
    // One frame gives the scene the chance to put up the policy gate, so its absence means
    // something. The measurement starts after this frame, and the tolerance allows for it.
    RunFrames(1);
    EXPECT_EQ(stage::World::Find("PolicyGate"), nullptr);
    const float waited = RunUntilSceneLeaves(3.0f);
    EXPECT_NEAR(waited, 1.5f, 0.1f);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
    RunFrames(2);
    EXPECT_FALSE(LoadingPopup::Visible());
}

// A first launch with no level left to play (an old save that beat them all) still counts as the
// first launch once: the flag is cleared and saved, and the main menu opens instead.
TEST_F(PreloadTest, FirstLaunchWithEveryLevelBeatenOpensTheMainMenuAndIsOver) {
    constexpr auto Skyrun = LevelListData::Type::Skyrun;
    Preload::SetPolicyAccepted(true);
    // Levels are numbered from zero, so the last one is the count less one. Completing it leaves
    // no level to go into.
    LevelDataManager::LevelComplete(Skyrun, LevelDataManager::GetNumberOfLevels(Skyrun) - 1, 3);
    ASSERT_TRUE(Morva::MorDataManager::Save());
    ShellAssets::Restart();

    Launch();
    RunUntilSceneLeaves(3.0f);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
    ShellAssets::Restart();
    EXPECT_FALSE(Preload::FirstLaunch());
}

struct UpgradeCase {
    const char* name;
    std::int32_t lastVersion;
    // The count before the upgrade. `boostersGiven` and `starsLeft` say how it is divided up, and
    // `firstLaunchAfter` is true where the upgrade leaves the flag as it was.
    std::int64_t stars;
    int boostersGiven;
    std::int64_t starsLeft;
    bool firstLaunchAfter;
};

class UpgradeSteps : public PreloadTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeSteps, TradesEveryFullChestOfStarsForOneBooster) {
    const UpgradeCase& c = GetParam();
    CurrencyManager::SetStarNumber(c.stars);
    int given = 0;
    // The callback is called once for each booster, so counting the calls gives the number handed
    // out.
    Preload::ApplyChanges(c.lastVersion, Preload::CurrentVersion, [&given] { ++given; });
    EXPECT_EQ(given, c.boostersGiven);
    EXPECT_EQ(CurrencyManager::StarNumber(), c.starsLeft);
    EXPECT_EQ(Preload::FirstLaunch(), c.firstLaunchAfter);
}

// A full chest takes 15 stars: 37 give two boosters and leave 7, 14 are too few and stay, and 30
// divide evenly. A negative count ends at zero without a booster. From version 3 nothing is
// traded, and from version 1 the first-launch flag is cleared as well.
INSTANTIATE_TEST_SUITE_P(ApplyChanges, UpgradeSteps,
                         ::testing::Values(UpgradeCase{"FromTwoWith37", 2, 37, 2, 7, true},
                                           UpgradeCase{"FromTwoWith14", 2, 14, 0, 14, true},
                                           UpgradeCase{"FromOne", 1, 30, 2, 0, false},
                                           UpgradeCase{"FromThree", 3, 37, 0, 37, true},
                                           UpgradeCase{"NegativeStars", 2, -20, 0, 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PreloadTest, WithoutBoostersTheStarsAreKept) {
    CurrencyManager::SetStarNumber(37);
    // With an empty callback nobody can receive a booster, so the stars must not be taken either.
    Preload::ApplyChanges(2, Preload::CurrentVersion, {});
    EXPECT_EQ(CurrencyManager::StarNumber(), 37);
}

TEST_F(PreloadTest, UpgradeFromVersionOneSavesAndOpensTheMainMenu) {
    Preload::SetPolicyAccepted(true);
    // No first-launch flag is set here. The upgrade step from version 1 clears it, and that is why
    // the main menu opens instead of a level.
    Preload::SetInstallVersion(1);
    ASSERT_TRUE(Morva::MorDataManager::Save());
    ShellAssets::Restart();

    Launch();
    RunUntilSceneLeaves(3.0f);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
    ShellAssets::Restart();
    EXPECT_EQ(Preload::InstallVersion(), Preload::CurrentVersion);
    EXPECT_FALSE(Preload::FirstLaunch());
}

}  // namespace
