/*
 * Checks that booster counts reach the save under fixed keys, by giving boosters, saving,
 * unloading and reading the raw integers back.
 */
#include "progression/BoosterDataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "ShellAssets.h"
#include "framework/MorDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/ProgressionTypes.h"

namespace {

TEST(BoosterDataManagerTest, CountsLiveInTheSaveUnderTheirKeys) {
    ShellAssets assets("");
    RegisterProgressionTypes();
    BoosterDataManager::GiveBooster(BoosterTypeList::ShieldBooster());
    BoosterDataManager::GiveBooster(BoosterTypeList::ShieldBooster());
    BoosterDataManager::GiveBooster(BoosterTypeList::SpeedBooster());
    BoosterDataManager::UpdateBoosterNumber(BoosterTypeList::ExtraDudeBooster(), 5);
    BoosterDataManager::GiveBooster(std::make_shared<BoosterType>());  // no kind of the list
    // Neither this nor the unlisted booster may crash or alter a count.
    BoosterDataManager::GiveBooster(nullptr);
    Morva::MorDataManager::Save();
    // Drops the values in memory, so the reads below depend on what was saved.
    Morva::MorDataManager::Unload();
    // The fallback of -1 tells a missing key from a stored zero.
    EXPECT_EQ(Morva::MorDataManager::GetInt("number_of_shield", -1), 2);
    EXPECT_EQ(Morva::MorDataManager::GetInt("number_of_speed", -1), 1);
    EXPECT_EQ(Morva::MorDataManager::GetInt("number_of_double_dude", -1), 5);
    EXPECT_EQ(BoosterTypeList::Values().size(), 3u);
}

}  // namespace
