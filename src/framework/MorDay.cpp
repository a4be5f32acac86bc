/*
 * Stores the date of the first launch as long-date text in the preferences and derives the current
 * day number from it. An empty text counts as "not recorded", and both getters repair that case by
 * recording today.
 */
#include "framework/MorDay.h"

#include <chrono>

#include "framework/MorClock.h"
#include "framework/MorDateText.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace Morva {
namespace {

const std::string& Key() {
    static const std::string key(MorDay::FirstOpenDayKey);
    return key;
}

// Overwrites whatever is recorded, so callers first make sure that there is no usable date.
void RecordToday() {
    stage::PlayerPrefs::SetString(
        Key(), MorDateText::LongDate(std::chrono::floor<std::chrono::days>(MorClock::Now())));
    stage::PlayerPrefs::Save();
}

}  // namespace

void MorDay::Init() {
    if (stage::PlayerPrefs::GetString(Key()).empty()) {
        RecordToday();
    }
}

std::string MorDay::GetFirstOpenDate() {
    std::string date = stage::PlayerPrefs::GetString(Key());
    if (date.empty()) {
        stage::Log::Warning("MoDay wasn't initialized properly");
        Init();
        date = stage::PlayerPrefs::GetString(Key());
    }
    return date;
}

std::int32_t MorDay::GetCurrentDay() {
    const std::string date = GetFirstOpenDate();
    auto firstDay = MorDateText::ParseLongDate(date);
    if (!firstDay) {
        // A date this build cannot read would otherwise stop the count for good.
        stage::Log::Error("The first-open date \"" + date +
                          "\" cannot be read; the days are counted from today");
        RecordToday();
        firstDay = MorDateText::ParseLongDate(stage::PlayerPrefs::GetString(Key()));
    }
    // The first day counts from its local midnight: with 11 June recorded, 13 June 00:10 is 48 h
    // 10 min later and gives day 2. If the clock is set back to 10 June 23:00, the floor gives -1,
    // not 0.
    const auto sinceFirstDay = MorClock::Now() - *firstDay;
    return static_cast<std::int32_t>(std::chrono::floor<std::chrono::days>(sinceFirstDay).count());
}

}  // namespace Morva
