#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Morva {

// Remembers the local date of the first launch in the engine's preference store (not in the save
// file, so resetting the store keeps it) and counts the calendar days since.
class MorDay {
public:
    static constexpr std::string_view FirstOpenDayKey = "MorDay.firstOpen";

    // Records today as the first-open date unless one is recorded; flushes the preferences.
    static void Init();
    // Day 0 is the day of the first launch; day 1 starts at the next local midnight.
    static std::int32_t GetCurrentDay();
    static std::string GetFirstOpenDate();
};

}  // namespace Morva
