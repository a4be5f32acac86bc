#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorData.h"
#include "framework/StageSingleton.h"
#include "progression/LevelData.h"
#include "progression/LevelListData.h"

// The level list and the progress made through it. The stars of each level reached live in the
// save store under the list's key ("0"), one entry per level; the number of entries is the first
// level not yet completed. Nothing here saves: the caller that finishes a change saves the store.
//
// Every operation takes the list type first and, as the game has one list, works on that list.
class LevelDataManager : public Morva::StageSingleton<LevelDataManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "LevelDataManager"};

    void Fields(stage::FieldVisitor& f) override;

    static int GetNumberOfLevels(LevelListData::Type type);
    // Programming error for a number outside the list (callers check GetNumberOfLevels).
    static std::shared_ptr<LevelData> GetLevelData(LevelListData::Type type, int levelNo);
    static int GetLastUnlockedLevelNo(LevelListData::Type type);
    // Only while GetLastUnlockedLevelNo is below GetNumberOfLevels.
    static std::shared_ptr<LevelData> GetLastUnlockedLevelData(LevelListData::Type type);
    static bool IsLevelCompleted(LevelListData::Type type, int levelNo);
    static constexpr int MaxStarsOfALevel = 3;
    // A level's stars as stored, always 0 to MaxStarsOfALevel (a tampered save may hold others).
    static int GetStarNumber(LevelListData::Type type, int levelNo);
    static int StarsOfALevel(int stored);
    static void LevelComplete(LevelListData::Type type, int levelNo, int nStars);

    std::shared_ptr<LevelListData> levelListData;  // authored: the game's one level list

protected:
    void OnAwake() override;

private:
    // A level list with its saved stars.
    struct MapItem {
        std::string dataId;  // save-store key of the star list
        std::shared_ptr<LevelListData> levelListData;

        // The stored list itself: changes reach the file with the next save.
        Morva::SharedIntList StarNumbers() const;
        int LastUnlockedLevelNo() const;
        void UpdateStarNumber(int levelNo, int nStars);
    };

    // The list of the one instance; null (logged by the singleton) when it cannot be made.
    static MapItem* DefaultList();

    MapItem defaultList;
};
