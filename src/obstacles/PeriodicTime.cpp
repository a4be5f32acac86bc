/*
 * Keeps the caller's timer within one period and derives the swing's time from it.
 */
#include "obstacles/PeriodicTime.h"

#include <algorithm>
#include <cmath>

float AdvancePeriodicTime(float& timer, float periodDuration, float deltaTime) {
    timer += deltaTime;
    if (timer >= periodDuration) {
        // Drops all whole periods at once: with a period of 2, 5 becomes 1.
        timer -= std::floor(timer / periodDuration) * periodDuration;
    }
    timer = std::clamp(timer, 0.0f, periodDuration);
    const float a = timer / (0.5f * periodDuration);
    const float c = std::clamp(a - std::floor(a), 0.0f, 1.0f);
    const float h = std::clamp(a - 2.0f * std::floor(a / 2.0f), 0.0f, 2.0f);
    return h > 1.0f ? 1.0f - c : c;
}
