/*
 * Keeps level progress as one list of star counts whose length doubles as the unlock position. On
 * waking, the manager pairs the authored level list with its store key; the static calls then
 * reach that pair through DefaultList and fall back to 0 or null without an instance. Completing a
 * level updates the stored list and the star currency together.
 */
#include "progression/LevelDataManager.h"

#include <algorithm>

#include "framework/MorDataManager.h"
#include "platform/core/Assert.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "progression/CurrencyManager.h"

void LevelDataManager::Fields(stage::FieldVisitor& f) {
    f("levelListData", levelListData);
}

void LevelDataManager::OnAwake() {
    if (!levelListData) {
        stage::Log::Error("LevelDataManager has no level list; the game has no levels");
        // An empty list stands in, so the later calls can dereference levelListData without a null
        // check and simply count 0 levels.
        levelListData = std::make_shared<LevelListData>();
    }
    defaultList = MapItem{levelListData->SerializationId(), levelListData};
    levelListData->UpdateLevelNo();
}

LevelDataManager::MapItem* LevelDataManager::DefaultList() {
    LevelDataManager* manager = Instance();
    return manager != nullptr ? &manager->defaultList : nullptr;
}

int LevelDataManager::GetNumberOfLevels(LevelListData::Type) {
    const MapItem* list = DefaultList();
    return list != nullptr ? static_cast<int>(list->levelListData->levels.size()) : 0;
}

std::shared_ptr<LevelData> LevelDataManager::GetLevelData(LevelListData::Type type, int levelNo) {
    const bool inList = levelNo >= 0 && levelNo < GetNumberOfLevels(type);
    STAGE_ASSERT(inList, "GetLevelData: level number outside the level list");
    if (!inList) {
        return nullptr;
    }
    // DefaultList needs no null check here: without an instance the level count is 0, and no
    // number passes inList.
    return DefaultList()->levelListData->levels[static_cast<size_t>(levelNo)];
}

int LevelDataManager::GetLastUnlockedLevelNo(LevelListData::Type) {
    const MapItem* list = DefaultList();
    return list != nullptr ? list->LastUnlockedLevelNo() : 0;
}

std::shared_ptr<LevelData> LevelDataManager::GetLastUnlockedLevelData(LevelListData::Type type) {
    return GetLevelData(type, GetLastUnlockedLevelNo(type));
}

bool LevelDataManager::IsLevelCompleted(LevelListData::Type type, int levelNo) {
    // With 3 stored entries, levels 0 to 2 are completed and level 3 is the next to play, whatever
    // the star values are.
    return levelNo < GetLastUnlockedLevelNo(type);
}

int LevelDataManager::GetStarNumber(LevelListData::Type, int levelNo) {
    const MapItem* list = DefaultList();
    if (list == nullptr || levelNo < 0) {
        return 0;
    }
    const Morva::SharedIntList stars = list->StarNumbers();
    // A level beyond the stored entries has not been completed yet and reads as 0 stars.
    return static_cast<size_t>(levelNo) < stars->size()
               ? StarsOfALevel((*stars)[static_cast<size_t>(levelNo)])
               : 0;
}

void LevelDataManager::LevelComplete(LevelListData::Type, int levelNo, int nStars) {
    if (MapItem* list = DefaultList()) {
        list->UpdateStarNumber(levelNo, nStars);
    }
}

Morva::SharedIntList LevelDataManager::MapItem::StarNumbers() const {
    return Morva::MorDataManager::GetIntList(dataId);
}

int LevelDataManager::MapItem::LastUnlockedLevelNo() const {
    return static_cast<int>(StarNumbers()->size());
}

int LevelDataManager::StarsOfALevel(int stored) {
    return std::clamp(stored, 0, MaxStarsOfALevel);
}

// The star counter grows only by stars not earned on this level before, and a level's stars never
// go down. A level far ahead pads the list with zeros: the levels skipped count as completed.
void LevelDataManager::MapItem::UpdateStarNumber(int levelNo, int nStars) {
    STAGE_ASSERT(levelNo >= 0 && nStars >= 0, "UpdateStarNumber: negative level or stars");
    if (levelNo < 0 || nStars < 0) {
        return;
    }
    // Capped before either branch, so the currency and the stored entry grow from the same figure.
    nStars = StarsOfALevel(nStars);
    std::vector<std::int32_t>& list = *StarNumbers();
    const auto index = static_cast<size_t>(levelNo);
    if (index < list.size()) {
        const int before = StarsOfALevel(list[index]);  // a tampered count reads as what it can be
        // Only the gain is paid: going from 2 stars to 3 adds 1, while replaying a 2-star level
        // for 1 star adds 0 and keeps the 2.
        CurrencyManager::AddStars(std::max(0, nStars - before));
        list[index] = std::max(before, nStars);
        return;
    }
    // With 2 entries, completing level 4 grows the list to 5, with zeros for levels 2 and 3. Their
    // stars can still be earned in full later, since their stored count is 0.
    list.resize(index + 1, 0);
    list[index] = nStars;
    CurrencyManager::AddStars(nStars);
}
