#pragma once

#include <algorithm>
#include <array>

// The level numbers whose first completion the attribution and social services hear of.
inline constexpr std::array LevelMilestones{0, 1, 3, 5, 8, 10, 30, 50, 70, 100};

inline bool IsLevelMilestone(int levelNo) {
    return std::ranges::find(LevelMilestones, levelNo) != LevelMilestones.end();
}
