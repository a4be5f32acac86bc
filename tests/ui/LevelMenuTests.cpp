/*
 * Checks the level menu against saved progress: which levels are open, the stars they show, what a
 * press does and where the list is scrolled. Progress is written through LevelDataManager before
 * the scene opens, and the tests then read the buttons as a player would see them. The tests index
 * the found buttons by level number, so the order in which they are found matters.
 */
#include "ui/LevelMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "progression/LevelDataManager.h"
#include "ui/LevelMenuButton.h"
#include "ui/MenuScene.h"

namespace {

constexpr auto Skyrun = LevelListData::Type::Skyrun;

// What a player sees on one level button.
struct Shown {
    bool unlocked;
    bool numberShown;
    int stars;
    bool operator==(const Shown&) const = default;
};

// Reduces a button to comparable values. It counts as unlocked when its icon carries the unlocked
// picture, and only active star objects are counted.
Shown Look(const LevelMenuButton& button) {
    int stars = 0;
    for (const auto& star : button.stars) {
        stars += star->activeSelf() ? 1 : 0;
    }
    return {button.buttonIcon->sprite() == button.unlockedButtonImage,
            button.levelNoText->object().activeSelf(), stars};
}

class LevelMenuTest : public MenuSceneTest {
protected:
    std::vector<LevelMenuButton*> OpenButtons() {
        Open("LevelMenu");
        auto buttons = stage::World::FindObjectsOfType<LevelMenuButton>();
        // One button is expected for each Skyrun level, so a menu that builds too few or too many
        // fails in every test that opens it this way.
        EXPECT_EQ(static_cast<int>(buttons.size()), LevelDataManager::GetNumberOfLevels(Skyrun));
        return buttons;
    }
};

TEST_F(LevelMenuTest, FreshSaveUnlocksOnlyLevelZero) {
    const auto buttons = OpenButtons();
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(Look(*buttons[0]), (Shown{true, true, 0}));
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(Look(*buttons[i]), (Shown{false, false, 0})) << i;
    }
}

TEST_F(LevelMenuTest, BeatenLevelsShowTheirStarsAndTheNextOneIsOpen) {
    for (int i = 0; i < 5; ++i) {
        LevelDataManager::LevelComplete(Skyrun, i, 3);
    }
    const auto buttons = OpenButtons();
    ASSERT_GE(buttons.size(), 7u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Levels 0 to 4 are beaten with three stars, level 5 is open without stars, and everything
        // after it is locked with its number hidden.
        const Shown expected = i < 5    ? Shown{true, true, 3}
                               : i == 5 ? Shown{true, true, 0}
                                        : Shown{false, false, 0};
        EXPECT_EQ(Look(*buttons[i]), expected) << i;
        EXPECT_EQ(buttons[i]->levelNoText->text(), std::to_string(i));
    }
}

TEST_F(LevelMenuTest, OnlyReachedLevelsPlayALockedOneShakesAndStays) {
    LevelDataManager::LevelComplete(Skyrun, 0, 2);
    const auto buttons = OpenButtons();
    ASSERT_GE(buttons.size(), 3u);
    auto* tile = buttons[2]->buttonIcon->object().GetComponent<stage::RectTransform>();
    const stage::Vector2 rest = tile->anchoredPosition();
    // Only level 0 is beaten, so level 2 is locked. It is pressed before level 1 because
    // AskedScene looks first for refused scenes in the error log, and a refusal left by level 1
    // would hide the answer for this press.
    buttons[2]->button->onClick().Invoke();
    RunFrames(3);
    EXPECT_NE(tile->anchoredPosition(), rest);
    // The shake must end exactly where it began, or repeated presses would move the tile away bit
    // by bit.
    RunFrames(40);
    EXPECT_EQ(tile->anchoredPosition(), rest);
    EXPECT_EQ(AskedScene(), "LevelMenu");
    buttons[1]->button->onClick().Invoke();
    EXPECT_EQ(AskedScene(), LevelDataManager::GetLevelData(Skyrun, 1)->sceneName);
}

TEST_F(LevelMenuTest, OpensWithTheCurrentLevelMarkedAndInView) {
    // Level 12 is used, or the last one if the list is shorter: with 10 levels, min(12, 9) gives
    // 9. Beating all levels before it makes it the next to beat.
    const int current = std::min(12, LevelDataManager::GetNumberOfLevels(Skyrun) - 1);
    for (int i = 0; i < current; ++i) {
        LevelDataManager::LevelComplete(Skyrun, i, 3);
    }
    const auto buttons = OpenButtons();
    RunFrames(1);
    const stage::Rect view = Find<LevelMenu>().scrollRect->viewport()->screenRect();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->currentMarker->activeSelf(), static_cast<int>(i) == current) << i;
    }
    const stage::Rect tile = buttons[static_cast<size_t>(current)]
                                 ->buttonIcon->object()
                                 .GetComponent<stage::RectTransform>()
                                 ->screenRect();
    // With both opposite corners inside the view, the whole tile is inside, so a partly cut off
    // tile fails.
    EXPECT_TRUE(view.Contains(tile.min()) && view.Contains(tile.max()))
        << "tile " << tile.y << ".." << tile.yMax() << ", view " << view.y << ".." << view.yMax();
}

TEST_F(LevelMenuTest, BackGoesToTheMainMenu) {
    Open("LevelMenu");
    Find<LevelMenu>().backButton->onClick().Invoke();
    RunFrames(3);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
