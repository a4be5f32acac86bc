#pragma once

#include <chrono>
#include <string>

#include "framework/MorClock.h"

namespace Morva {

// A target moment kept in the save store under a key, and the time left until it.
class MorTimer {
public:
    // Stores `date` (to the second) under `key` and saves the store at once.
    static void SetupTimer(const std::string& key, MorDateTime date);
    // The target minus now, negative once it has passed; zero for a key never set.
    static std::chrono::milliseconds GetRemainingTime(const std::string& key);
};

}  // namespace Morva
