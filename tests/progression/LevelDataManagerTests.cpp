/*
 * Plays wins through LevelDataManager's static calls against the fixture assets and a fresh save
 * store, then checks both the getters and the stored values. A win keeps a level's best stars in
 * the list under key 0 and raises the star total by the gain, so the two must stay in step. One
 * parameterised suite replays ordinary wins, the other starts from stored values outside their
 * normal range.
 */
#include "progression/LevelDataManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/ComponentRegistry.h"
#include "progression/CurrencyManager.h"
#include "progression/ProgressionTypes.h"
#include "progression/ShellAssets.h"
#include "support/EngineTest.h"

namespace {

constexpr auto Skyrun = LevelListData::Type::Skyrun;

// The fixture list names First, a missing asset, Second, Third and a level whose scene is missing.
class LevelDataManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterProgressionTypes();
    }
    // Built before SetUp runs and destroyed after the test, so the static store starts unloaded
    // and no progress carries over between tests.
    ShellAssets assets;
};

TEST_F(LevelDataManagerTest, ListLeavesOutUnknownLevelsAndNumbersTheRestInOrder) {
    ASSERT_EQ(LevelDataManager::GetNumberOfLevels(Skyrun), 4);
    const std::vector<std::string> scenes{"First", "Second", "Third", "Missing"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LevelDataManager::GetLevelData(Skyrun, i)->SceneName(), scenes[i]);
        EXPECT_EQ(LevelDataManager::GetLevelData(Skyrun, i)->LevelNo(), i);  // First said 7
    }
    // back() needs a non-empty vector, hence the ASSERT. An unknown level is logged as an error
    // and dropped, while a missing scene gives a warning and the level keeps its place as number
    // 3.
    ASSERT_FALSE(assets.errors.empty());
    EXPECT_NE(assets.errors.back().find("no level data 'levels/Nowhere'"), std::string::npos);
    ASSERT_EQ(assets.warnings.size(), 1u);
    EXPECT_NE(assets.warnings[0].find("Missing"), std::string::npos);
}

TEST_F(LevelDataManagerTest, EmptySaveStartsAtTheFirstLevel) {
    EXPECT_EQ(LevelDataManager::GetLastUnlockedLevelNo(Skyrun), 0);
    EXPECT_EQ(LevelDataManager::GetLastUnlockedLevelData(Skyrun)->SceneName(), "First");
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(LevelDataManager::GetStarNumber(Skyrun, level), 0);
        EXPECT_FALSE(LevelDataManager::IsLevelCompleted(Skyrun, level));
    }
}

struct Completion {
    int level;
    int stars;
};
struct StarCase {
    const char* name;
    std::vector<Completion> completions;
    std::vector<std::int32_t> starList;  // the stored list afterwards
    std::int64_t starNumber;             // stars toward the chest afterwards
};

class StarBookkeeping : public LevelDataManagerTest,
                        public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarBookkeeping, StoresTheBestStarsAndCountsOnlyNewOnes) {
    for (const Completion& completion : GetParam().completions) {
        LevelDataManager::LevelComplete(Skyrun, completion.level, completion.stars);
    }
    // The stored list is compared directly because the star getter cannot show padding: a level
    // without an entry gives 0 stars too.
    EXPECT_EQ(*Morva::MorDataManager::GetIntList("0"), GetParam().starList);
    EXPECT_EQ(CurrencyManager::StarNumber(), GetParam().starNumber);
    // The list has one entry per level up to the furthest one won, so its size is the next level's
    // number: six entries unlock level 6, although the fixture lists four levels.
    const int unlocked = static_cast<int>(GetParam().starList.size());
    EXPECT_EQ(LevelDataManager::GetLastUnlockedLevelNo(Skyrun), unlocked);
    EXPECT_TRUE(LevelDataManager::IsLevelCompleted(Skyrun, unlocked - 1));
    EXPECT_FALSE(LevelDataManager::IsLevelCompleted(Skyrun, unlocked));
}

// A win adds only what it gains over the best so far: 1 star and then 3 adds 1 + 2 = 3, and 2
// after 3 adds nothing. Winning level 5 after level 1 fills levels 2 to 4 with zeros.
INSTANTIATE_TEST_SUITE_P(
    LevelComplete, StarBookkeeping,
    ::testing::Values(StarCase{"FirstCompletion", {{0, 3}}, {3}, 3},
                      StarCase{"ReplaySameStars", {{0, 3}, {0, 3}}, {3}, 3},
                      StarCase{"ReplayFewerStars", {{0, 3}, {0, 2}}, {3}, 3},
                      StarCase{"ReplayMoreStars", {{0, 1}, {0, 3}}, {3}, 3},
                      StarCase{"FarLevelPads", {{0, 3}, {1, 2}, {5, 1}}, {3, 2, 0, 0, 0, 1}, 6}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelDataManagerTest, ProgressReachesTheFileOnlyWhenSaved) {
    LevelDataManager::LevelComplete(Skyrun, 0, 3);
    // Restart drops the store without writing it, so this win is lost and has to be played again
    // below before Save.
    ShellAssets::Restart();
    EXPECT_EQ(LevelDataManager::GetLastUnlockedLevelNo(Skyrun), 0);

    LevelDataManager::LevelComplete(Skyrun, 0, 3);
    ASSERT_TRUE(Morva::MorDataManager::Save());
    ShellAssets::Restart();
    EXPECT_EQ(LevelDataManager::GetLastUnlockedLevelNo(Skyrun), 1);
    EXPECT_EQ(LevelDataManager::GetStarNumber(Skyrun, 0), 3);
    EXPECT_EQ(CurrencyManager::StarNumber(), 3);
}

// Values a tampered save may hold, and what a win of 3 stars on level 0 makes of them.
struct TamperedCase {
    const char* name;
    std::int32_t storedLevelStars;
    std::int64_t storedStarTotal;
    std::int64_t storedCoins;
    int levelStarsAfter;
    std::int64_t starTotalAfter;
};

class TamperedSave : public LevelDataManagerTest,
                     public ::testing::WithParamInterface<TamperedCase> {};

TEST_P(TamperedSave, ReadsAsWhatItCanMeanAndAddsWithoutOverflow) {
    const TamperedCase& tampered = GetParam();
    Morva::MorDataManager::GetIntList("0")->push_back(tampered.storedLevelStars);
    Morva::MorDataManager::SetLong("star", tampered.storedStarTotal);
    Morva::MorDataManager::SetLong("coin", tampered.storedCoins);
    EXPECT_GE(CurrencyManager::StarNumber(), 0);
    EXPECT_GE(CurrencyManager::CoinNumber(), 0);
    EXPECT_LE(LevelDataManager::GetStarNumber(Skyrun, 0), LevelDataManager::MaxStarsOfALevel);
    EXPECT_GE(LevelDataManager::GetStarNumber(Skyrun, 0), 0);

    LevelDataManager::LevelComplete(Skyrun, 0, 3);
    CurrencyManager::AddCoins(5);
    EXPECT_EQ(LevelDataManager::GetStarNumber(Skyrun, 0), tampered.levelStarsAfter);
    EXPECT_EQ(CurrencyManager::StarNumber(), tampered.starTotalAfter);
    // The table holds no expected coins, so this is a lower bound; a sum that wrapped round to a
    // negative number would fail it.
    EXPECT_GE(CurrencyManager::CoinNumber(), 5);
}

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// The gain is counted from the stars as read, not as stored. A stored 50 reads as 3, so the win
// adds 0 and the total stays 10. With 1 star stored it adds 2 to a total of -40 that counts as 0,
// giving 2. Largest - 1 plus 3 has to stop at Largest instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    LevelComplete, TamperedSave,
    ::testing::Values(TamperedCase{"LevelStarsFarBelowZero", -99999, 0, 0, 3, 3},
                      TamperedCase{"LevelStarsAtTheSmallestInt",
                                   std::numeric_limits<std::int32_t>::min(), 0, 0, 3, 3},
                      TamperedCase{"LevelStarsAboveThree", 50, 10, 0, 3, 10},
                      TamperedCase{"StarTotalAtTheLargestCount", 0, Largest - 1, Largest - 2, 3,
                                   Largest},
                      TamperedCase{"NegativeTotals", 1, -40, -7, 3, 2}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
