#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "level/LevelSolution.h"

class LevelController;

namespace stage {
class InputReplayer;
}

// Which of a level's routes autoplay plays: the solution, which must win, or the failing route,
// which must end in the game over popup.
enum class Route { Solution, FailRoute };

// One level played by autoplay.
struct LevelRun {
    int level = 0;
    Route route = Route::Solution;
    bool won = false;
    bool gameOverShown = false;     // the game over popup is open at the end
    bool noFailRoute = false;       // a level without hazards has no failing route to play
    std::uint64_t steps = 0;        // fixed steps from the level's start to its end
    double simulatedSeconds = 0.0;  // those steps in game time
    double wallSeconds = 0.0;
    std::string why;  // what went wrong, when the route did not end as it should

    // The solution won, or the failing route lost in the game over popup.
    bool AsExpected() const { return route == Route::Solution ? won : gameOverShown && !won; }
};

// Asks for level `levelNo` of the level list, as the level menu would; the load happens in the
// next frames. False, with the reason in `error`, when there is no such level.
bool EnterLevel(int levelNo, std::string& error);

// How a level is played: which route the finger takes, and who looks on.
struct PlayPlan {
    // The moves to play, chosen once the level has started; the level's solution when unset.
    std::function<std::vector<SolutionMove>(const LevelController&, const LevelSolution&)> route;
    // Called after every frame of play.
    std::function<void(const LevelController&)> watch;
    std::uint64_t stopAfterSteps = std::numeric_limits<std::uint64_t>::max();
    // Without a route of its own: the level's failing route instead of its solution.
    Route routeKind = Route::Solution;
};

// Enters level `levelNo` and plays a route through the mouse, frame by frame, until the level is
// won or lost, or until the plan's step limit.
LevelRun PlayLevel(int levelNo, const PlayPlan& plan);

// Plays the level's solution (or failing route), until it is over or `stopAfterSteps` fixed steps
// of play (a picture mid-way).
LevelRun AutoplayLevel(int levelNo,
                       std::uint64_t stopAfterSteps = std::numeric_limits<std::uint64_t>::max(),
                       Route route = Route::Solution);
std::string FormatLevelRun(const LevelRun& run);

// Runs the recorded frames, each with its input, from wherever the session stands.
void ReplayFrames(stage::InputReplayer& replay);

// Where the session stands: the scene, the fixed steps so far and, in a level, its outcome, its
// checkpoint, its dudes and its hook. Equal texts mean equal sessions for replays.
std::string DescribeSession();
