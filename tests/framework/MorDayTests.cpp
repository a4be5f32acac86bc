/*
 * Runs MorDay against a clock the test sets and a temporary data folder, and collects the log
 * lines it causes. The day number is the distance in calendar days between the stored first-open
 * date and the current date. Tests therefore store a date, through Init or directly, move the
 * clock and ask again. Missing and unreadable dates must both fall back to today.
 */
#include "framework/MorDay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/MorClock.h"
#include "framework/MorDataManager.h"
#include "framework/MorDateText.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono;
using Morva::MorClock;
using Morva::MorDateTime;
using Morva::MorDay;

const std::string Key(MorDay::FirstOpenDayKey);

class MorDayTest : public ::testing::Test {
protected:
    MorDayTest() {
        SetNow(local_days{2024y / March / 9} + 15h);
        stage::Log::SetQuiet(true);
        // The listener captures this, so it must be removed before the fixture goes away.
        listener = stage::Log::AddListener([this](stage::LogLevel level, std::string_view text) {
            logged.push_back(std::string(stage::Log::LevelName(level)) + ": " + std::string(text));
        });
    }
    ~MorDayTest() override {
        stage::Log::RemoveListener(listener);
        stage::Log::SetQuiet(false);
        // Replaces the function that captured this, which would otherwise read a destroyed
        // fixture.
        MorClock::SetNow({});
    }
    void SetNow(MorDateTime moment) {
        // The clock function reads the member, so time stands still until the next SetNow.
        now = moment;
        MorClock::SetNow([this] { return now; });
    }

    // As a member, the folder exists before the constructor body runs and outlives the destructor
    // body.
    TempDataFolder folder;
    MorDateTime now;
    std::vector<std::string> logged;
    int listener = 0;
};

TEST_F(MorDayTest, InitRecordsTodayOnceAndFlushesIt) {
    MorDay::Init();
    EXPECT_EQ(MorDay::GetFirstOpenDate(), "Saturday, 09 March 2024");
    EXPECT_TRUE(std::filesystem::exists(folder.File("prefs.json")));

    SetNow(local_days{2024y / March / 12} + 8h);
    stage::PlayerPrefs::Reload();  // a new launch reads the flushed date
    MorDay::Init();
    Morva::MorDataManager::Reset();  // the save store does not hold it
    EXPECT_EQ(MorDay::GetFirstOpenDate(), "Saturday, 09 March 2024");
    EXPECT_EQ(MorDay::GetCurrentDay(), 3);
    EXPECT_TRUE(logged.empty());
}

TEST_F(MorDayTest, CountsCalendarDaysFromLocalMidnight) {
    MorDay::Init();
    struct Case {
        MorDateTime now;
        std::int32_t day;
    };
    // Only the date counts: one millisecond before 11 March is still day 1. 8 March 23:00 is just
    // an hour before the first midnight, yet gives -1, where dividing hours and truncating toward
    // zero would give 0.
    const Case cases[] = {
        {local_days{2024y / March / 9} + 0h, 0},  // earlier on the first day still counts as 0
        {local_days{2024y / March / 9} + 23h + 59min + 59s + 999ms, 0},
        {local_days{2024y / March / 10} + 0h, 1},
        {local_days{2024y / March / 11} - 1ms, 1},
        {local_days{2024y / March / 11}, 2},
        {local_days{2025y / March / 9}, 365},
        {local_days{2024y / March / 8} + 23h, -1},  // the clock was put back
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(MorDay::GetCurrentDay(), c.day) << Morva::MorDateText::GeneralDateTime(c.now);
    }
}

TEST_F(MorDayTest, MissingDateWarnsOnceAndStartsToday) {
    // Init is left out on purpose, so no date is stored when the day is asked for.
    EXPECT_EQ(MorDay::GetCurrentDay(), 0);
    EXPECT_EQ(logged, std::vector<std::string>{"warning: MoDay wasn't initialized properly"});
    EXPECT_EQ(stage::PlayerPrefs::GetString(Key), "Saturday, 09 March 2024");
    // The first call stored today's date, so the second finds it and adds no further warning.
    EXPECT_EQ(MorDay::GetCurrentDay(), 0);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(MorDayTest, UnreadableDateIsReplacedByToday) {
    // This is not the long date form. Read as 9 March it would give 23 days on 1 April; the 0
    // below shows it was discarded.
    stage::PlayerPrefs::SetString(Key, "3/9/2024");
    SetNow(local_days{2024y / April / 1} + 10h);
    EXPECT_EQ(MorDay::GetCurrentDay(), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"3/9/2024\""), std::string::npos) << logged[0];
    EXPECT_EQ(MorDay::GetFirstOpenDate(), "Monday, 01 April 2024");
}

}  // namespace
