#pragma once

#include <chrono>
#include <functional>

namespace Morva {

// A moment in the device's local wall-clock time, as the player's calendar shows it.
using MorDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The framework's "now" for dates (first-open day, timers). Tests pin it.
class MorClock {
public:
    static MorDateTime Now();
    // Replaces the device's clock; an empty function goes back to it.
    static void SetNow(std::function<MorDateTime()> now);
};

}  // namespace Morva
