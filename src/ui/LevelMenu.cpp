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
    f("columns", columns);
    f("cellSize", cellSize);
    f("spacing", spacing);
}

void LevelMenu::Awake() {
    columns = std::max(columns, 1);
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
    const int rows = (levels + columns - 1) / columns;
    container->SetSizeDelta({container->sizeDelta().x,
                             static_cast<float>(rows) * (cellSize.y + spacing.y) + spacing.y});
    for (int i = 0; i < levels; ++i) {
        stage::Object* made = levelMenuButtonTemplate.Instantiate(&container->transform());
        auto* button = made != nullptr ? made->GetComponent<LevelMenuButton>() : nullptr;
        if (button == nullptr) {
            stage::Log::Error("LevelMenu: the level button template has no LevelMenuButton");
            return;
        }
        if (auto* cell = made->GetComponent<stage::RectTransform>()) {
            Place(*cell, i);
        }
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
    const float row = static_cast<float>(levelNo / columns);
    const float centre = spacing.y + cellSize.y * 0.5f + row * (cellSize.y + spacing.y);
    const float fromTop = std::clamp(centre - viewport->rect().height * 0.5f, 0.0f, overflow);
    scrollRect->SetVerticalNormalizedPosition(1.0f - fromTop / overflow);
}

// Rows fill from the top, centred across the container.
void LevelMenu::Place(stage::RectTransform& cell, int index) const {
    const int row = index / columns;
    const int column = index % columns;
    const float centre = static_cast<float>(columns - 1) * 0.5f;
    cell.SetAnchorMin({0.5f, 1.0f});
    cell.SetAnchorMax({0.5f, 1.0f});
    cell.SetPivot({0.5f, 0.5f});
    cell.SetSizeDelta(cellSize);
    cell.SetAnchoredPosition(
        {(static_cast<float>(column) - centre) * (cellSize.x + spacing.x),
         -(spacing.y + cellSize.y * 0.5f + static_cast<float>(row) * (cellSize.y + spacing.y))});
}
