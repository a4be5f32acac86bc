/*
 * Fills a scrolling container with one button per level and opens the view on the level the player
 * is up to. Start runs the whole build: the container is sized for every row, then each button is
 * made, placed on the grid, given its state and wired to its click. The scroll comes last, since
 * its distance depends on the container's new height. Progress is read while building and not
 * again, so the buttons keep the state they were given.
 */
#include "ui/LevelMenu.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "progression/LevelDataManager.h"
#include "services/CustomSceneManager.h"
#include "ui/LevelMenuButton.h"

namespace {
constexpr auto Skyrun = LevelListData::Type::Skyrun;
}  // namespace

void LevelMenu::Fields(stage::FieldVisitor& f) {
    f("levelMenuButtonTemplate", levelMenuButtonTemplate);
    f("container", container);
    f("backButton", backButton);
    f("scrollRect", scrollRect);
    grid.Fields(f);
}

void LevelMenu::Awake() {
    if (backButton) {
        backButton->onClick().Subscribe([] { CustomSceneManager::LoadMainMenu(); });
    }
}

void LevelMenu::Start() {
    BuildButtons();
}

void LevelMenu::BuildButtons() {
    if (!container) {
        stage::Log::Error("LevelMenu has no container for its buttons");
        return;
    }
    const int levels = LevelDataManager::GetNumberOfLevels(Skyrun);
    const int lastUnlocked = LevelDataManager::GetLastUnlockedLevelNo(Skyrun);
    // Only the height changes; ScrollTo later measures its overflow from this value.
    container->SetSizeDelta({container->sizeDelta().x, grid.HeightFor(levels)});
    for (int i = 0; i < levels; ++i) {
        stage::Object* made = levelMenuButtonTemplate.Instantiate(&container->transform());
        auto* button = made != nullptr ? made->GetComponent<LevelMenuButton>() : nullptr;
        if (button == nullptr) {
            stage::Log::Error("LevelMenu: the level button template has no LevelMenuButton");
            return;
        }
        if (auto* cell = made->GetComponent<stage::RectTransform>()) {
            grid.Place(*cell, i);
        }
        // Once every level is beaten, lastUnlocked equals the level count, so all buttons are
        // unlocked and none is marked current.
        const bool unlocked = i <= lastUnlocked;
        button->Setup(i, unlocked, LevelDataManager::GetStarNumber(Skyrun, i));
        if (i == lastUnlocked) {
            button->ShowCurrent();
        }
        if (unlocked && button->button) {
            button->button->onClick().Subscribe([i] {
                CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, i));
            });
        } else if (button->button) {
            // A locked level does not load; it shows that it is locked.
            button->button->onClick().Subscribe([refused = stage::Ref<LevelMenuButton>(button)] {
                if (refused) {
                    refused->Refuse();
                }
            });
        }
    }
    // Keeps the index on an existing level when all are beaten; with no levels it becomes -1,
    // which ScrollTo ignores.
    ScrollTo(std::min(lastUnlocked, levels - 1));
}

// The row of `levelNo` in the middle of the view, or as near as the list's ends allow.
void LevelMenu::ScrollTo(int levelNo) const {
    const stage::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
    if (viewport == nullptr || levelNo < 0) {
        return;
    }
    const float overflow = container->sizeDelta().y - viewport->rect().height;
    if (overflow <= 0.0f) {
        return;
    }
    const int rowIndex = levelNo / grid.columns;  // whole rows above the level
    const float row = static_cast<float>(rowIndex);
    const float centre =
        grid.spacing.y + grid.cellSize.y * 0.5f + row * (grid.cellSize.y + grid.spacing.y);
    // Position 1 is the top of the list and 0 the bottom. With a view 500 high, an overflow of
    // 1000 and a row centred at 600, fromTop is 350 and the position 0.65.
    const float fromTop = std::clamp(centre - viewport->rect().height * 0.5f, 0.0f, overflow);
    scrollRect->SetVerticalNormalizedPosition(1.0f - fromTop / overflow);
}
