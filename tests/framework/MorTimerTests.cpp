/*
 * Checks timers that keep their end moment as text in the saved data and give the time left
 * against a replaceable clock. The fixture fixes that clock and uses a temporary data folder, so
 * results depend neither on the real time nor on data from an earlier test.
 */
#include "framework/MorTimer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "framework/MorClock.h"
#include "framework/MorDataManager.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono;
using Morva::MorClock;
using Morva::MorDataManager;
using Morva::MorTimer;

class MorTimerTest : public ::testing::Test {
protected:
    MorTimerTest() {
        // Drops data cached earlier, so that it is read afresh from the temporary folder, which as
        // a member exists before this body runs.
        MorDataManager::Unload();
        MorClock::SetNow([this] { return now; });
    }
    ~MorTimerTest() override {
        // The clock's function holds `this`, so it is replaced before the fixture goes.
        MorClock::SetNow({});
        MorDataManager::Unload();
    }

    TempDataFolder folder;
    Morva::MorDateTime now = local_days{2024y / June / 11} + 15h + 0min + 0s + 250ms;
};

TEST_F(MorTimerTest, KeyNeverSetGivesZeroAndStoresAnEmptyText) {
    EXPECT_EQ(MorTimer::GetRemainingTime("chest"), 0ms);
    ASSERT_NE(MorDataManager::Cache().stringTable.Find("chest"), nullptr);
    // Asking for an unknown key leaves an entry behind.
    EXPECT_EQ(*MorDataManager::Cache().stringTable.Find("chest"), "");
}

TEST_F(MorTimerTest, SetupStoresTheMomentAndSavesAtOnce) {
    MorTimer::SetupTimer("chest", local_days{2024y / June / 11} + 15h + 30min + 5s + 900ms);
    MorDataManager::Unload();  // only what reached the file counts
    EXPECT_EQ(MorDataManager::GetString("chest", ""), "06/11/2024 15:30:05");
    // The stored text has whole seconds, so the 900 ms are lost: 15:30:05 less 15:00:00.250 is 30
    // min 4.75 s.
    EXPECT_EQ(MorTimer::GetRemainingTime("chest"), 30min + 4s + 750ms);
    now = local_days{2024y / June / 12};
    // A moment that has passed gives a negative time, not zero.
    EXPECT_EQ(MorTimer::GetRemainingTime("chest"), -(8h + 29min + 55s));
}

TEST_F(MorTimerTest, UnreadableTextGivesZeroWithAnError) {
    MorDataManager::SetString("chest", "soon");
    int errors = 0;
    stage::Log::SetQuiet(true);
    const int listener = stage::Log::AddListener([&](stage::LogLevel level, std::string_view) {
        errors += level == stage::LogLevel::Error;
    });
    EXPECT_EQ(MorTimer::GetRemainingTime("chest"), 0ms);
    // The listener refers to the local `errors`, so it must be gone before the test returns.
    stage::Log::RemoveListener(listener);
    stage::Log::SetQuiet(false);
    EXPECT_EQ(errors, 1);
}

}  // namespace
