#pragma once

#include <optional>
#include <string>
#include <vector>

// What the level checker found in one level of the list: how its routes played, and every fault
// a level designer would otherwise have to spot by eye.
struct LevelCheck {
    int level = 0;
    std::string sceneName;
    bool won = false;                   // by its solution
    std::optional<bool> failRouteLost;  // absent when the level has no failing route
    bool straightDragWins = false;      // one straight drag per checkpoint, then a hold
    std::vector<std::string> faults;
};

// Loads level `levelNo`, plays its solution, its failing route and the straight drag headless,
// and checks its layout. Leaves the level loaded.
LevelCheck CheckLevel(int levelNo);

// One line: the level, its scene, and ok or its number of faults.
std::string FormatLevelCheck(const LevelCheck& check);

// Checks every level of the list: one line per level, then a table of faults. 0 when none.
int RunLevelChecks();
