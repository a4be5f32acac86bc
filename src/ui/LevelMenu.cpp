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
        if (unlocked && button->button) {
            button->button->onClick().Subscribe([i] {
                CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, i));
            });
        }
    }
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
