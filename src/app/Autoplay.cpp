/*
 * Loads a level, plays it with a list of moves and reports how it ended, all through the same
 * engine frames and input that a player's session uses. PlayLevel enters the level, runs frames
 * until its controller has started, then alternates between feeding input and running a frame
 * until the pilot has an outcome or the step limit is reached. The engine, its clock and the
 * active scene are shared by every run, so steps are counted from a starting mark and each exit
 * has to leave the next level able to load.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/AdvertCloser.h"
#include "dudes/CheckPoint.h"
#include "dudes/DudeController.h"
#include "level/LevelController.h"
#include "level/LevelSolution.h"
#include "level/SolutionPilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputReplayer.h"
#include "progression/LevelDataManager.h"
#include "rope/Player.h"
#include "services/CustomSceneManager.h"
#include "ui/GameOverPopup.h"

namespace {

constexpr LevelListData::Type Skyrun = LevelListData::Type::Skyrun;
constexpr int LoadFrameLimit = 60;          // frames a level may take to load and start
constexpr double PlaySecondsLimit = 600.0;  // simulated seconds before autoplay gives up

// The scene's level controller once it has started its first attempt. A level that lacks its
// parts (no start or end checkpoint, no dudes) stays still without them: it never counts.
LevelController* PlayingLevel() {
    LevelController* level = stage::FindObjectOfType<LevelController>();
    return level != nullptr && level->hasStarted() && level->dudes() != nullptr ? level : nullptr;
}

// The level controller of `sceneName` once it has started its first attempt.
LevelController* StartedLevel(const std::string& sceneName) {
    // The name check keeps the controller of another scene, still there while the new one loads,
    // from being taken for the level asked for.
    return stage::SceneManager::ActiveSceneName() == sceneName ? PlayingLevel() : nullptr;
}

// Keeps the last error logged while it lives: why a level did not start.
class LastLoggedError {
public:
    LastLoggedError() {
        // The listener holds this object's address, so the destructor has to remove it and copying
        // is deleted.
        id_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view message) {
            if (level == stage::LogLevel::Error) {
                // Copies the characters, since the view need not outlive the call. A later error
                // replaces an earlier one.
                text = message;
            }
        });
    }
    ~LastLoggedError() { stage::Log::RemoveListener(id_); }
    LastLoggedError(const LastLoggedError&) = delete;
    LastLoggedError& operator=(const LastLoggedError&) = delete;

    std::string text;

private:
    int id_ = 0;
};

}  // namespace

bool EnterLevel(int levelNo, std::string& error) {
    const int count = LevelDataManager::GetNumberOfLevels(Skyrun);
    // Levels count from 0: with 20 levels, 19 is the last accepted and 20 is refused.
    if (levelNo < 0 || levelNo >= count) {
        error = "there is no level " + std::to_string(levelNo) + " (the game has " +
                std::to_string(count) + " levels, 0 to " + std::to_string(count - 1) + ")";
        return false;
    }
    CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, levelNo));
    return true;
}

// Leaves the plan's own route and watch callback unset, so the level's stored moves are played.
LevelRun AutoplayLevel(int levelNo, std::uint64_t stopAfterSteps, Route route) {
    PlayPlan plan;
    plan.stopAfterSteps = stopAfterSteps;
    plan.routeKind = route;
    return PlayLevel(levelNo, plan);
}

LevelRun PlayLevel(int levelNo, const PlayPlan& plan) {
    const std::uint64_t stopAfterSteps = plan.stopAfterSteps;
    LevelRun run;
    run.level = levelNo;
    run.route = plan.routeKind;
    const auto wallStart = std::chrono::steady_clock::now();
    const float frameTime = stage::Time::fixedDeltaTime();
    std::string error;
    if (!EnterLevel(levelNo, error)) {
        run.why = error;
        return run;
    }
    const std::string sceneName = LevelDataManager::GetLevelData(Skyrun, levelNo)->sceneName;
    LevelController* level = nullptr;
    {
        // Lives in this block only, so it hears errors from loading and none from play.
        const LastLoggedError loadError;
        for (int frame = 0; frame < LoadFrameLimit && level == nullptr; ++frame) {
            stage::Engine::RunFrame(frameTime);
            level = StartedLevel(sceneName);
        }
        if (level == nullptr) {
            run.why = "the level did not start" +
                      (loadError.text.empty() ? std::string() : ": " + loadError.text);
            return run;
        }
    }
    const LevelSolution* solution = stage::FindObjectOfType<LevelSolution>();
    if (solution == nullptr || solution->moves.empty()) {
        run.why = "the level has no solution";
        return run;
    }
    // A route supplied by the plan wins over routeKind, so such a run needs no stored failing
    // route.
    const bool failRoute = !plan.route && plan.routeKind == Route::FailRoute;
    if (failRoute && solution->failRoute.empty()) {
        run.noFailRoute = true;
        run.why = "the level has no failing route";
        // The next level can be asked for only once this one's loading cover is gone.
        for (int frame = 0; frame < LoadFrameLimit && CustomSceneManager::Loading(); ++frame) {
            stage::Engine::RunFrame(frameTime);
        }
        return run;
    }

    SolutionPilot pilot(*level, plan.route  ? plan.route(*level, *solution)
                                : failRoute ? solution->failRoute
                                            : solution->moves);
    const std::uint64_t firstStep = stage::Time::fixedStepCount();
    // The division drops any fraction: at 0.02 s a step, 600 s gives 30000 steps. A caller that
    // passes the largest 64-bit number is left with this limit alone.
    const auto stepLimit =
        std::min(stopAfterSteps, static_cast<std::uint64_t>(PlaySecondsLimit / frameTime));
    AdvertCloser closer;  // an interstitial may open at the start; a player closes it
    while (pilot.outcome() == SolutionPilot::Outcome::Playing &&
           stage::Time::fixedStepCount() - firstStep < stepLimit) {
        // One hand at a time: the pilot waits while the closer claims the frame. Input is fed
        // before RunFrame so that this frame sees it.
        if (!closer.FeedFrame()) {
            pilot.FeedFrame(frameTime);
        }
        stage::Engine::RunFrame(frameTime);
        // The pointer is compared before it is used, so watch is skipped once the scene has
        // changed or another controller has taken over.
        if (plan.watch && level == StartedLevel(sceneName)) {
            plan.watch(*level);
        }
    }
    if (pilot.outcome() != SolutionPilot::Outcome::Playing) {
        pilot.FeedFrame(frameTime);  // lifts a finger still down, for the next level
    }
    run.steps = stage::Time::fixedStepCount() - firstStep;
    run.simulatedSeconds = static_cast<double>(run.steps) * stage::Time::fixedDeltaTime();
    run.won = pilot.outcome() == SolutionPilot::Outcome::Won;
    run.gameOverShown = stage::FindObjectOfType<GameOverPopup>() != nullptr;
    // A run that used up stopAfterSteps was cut short on request, so it gets no reason: asked for
    // 100 steps and still playing at step 100, why stays empty.
    if (!run.AsExpected() && run.steps < stopAfterSteps) {
        // The first match decides: the pilot's own failure, then an unwanted win, then a loss, and
        // last a run that reached the time limit.
        run.why = !pilot.failure().empty() ? pilot.failure()
                  : run.won                ? "the failing route won the level"
                  : pilot.outcome() == SolutionPilot::Outcome::Lost
                      ? (failRoute ? "lost without the game over popup" : "too few dudes arrived")
                      : "still playing after " + std::to_string(int(PlaySecondsLimit)) + " s";
        run.why += "; " + DescribeSession();  // where it stood, for the level's author
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return run;
}

std::string FormatLevelRun(const LevelRun& run) {
    // snprintf cuts at the buffer's size. The reason can be long, so it is joined as a string
    // afterwards and never cut.
    char line[256];
    if (run.noFailRoute) {
        std::snprintf(line, sizeof line, "level %d: no failing route", run.level);
        return line;
    }
    const char* route = run.route == Route::FailRoute ? "failing route " : "";
    std::snprintf(line, sizeof line, "level %d: %s%s in %llu steps, %.2f s simulated, %.3f s wall",
                  run.level, route, run.won ? "won" : "lost",
                  static_cast<unsigned long long>(run.steps), run.simulatedSeconds,
                  run.wallSeconds);
    return run.why.empty() ? line : std::string(line) + " (" + run.why + ")";
}

void ReplayFrames(stage::InputReplayer& replay) {
    float frameTime = 0.0f;
    // Each call also sets frameTime, so every frame runs with the length the replay gives and not
    // with a fixed one.
    while (replay.FeedNextFrame(frameTime)) {
        stage::Engine::RunFrame(frameTime);
    }
}

// Gives a recorded run and its replay one line to compare, so it holds only simulated state and no
// wall time.
std::string DescribeSession() {
    char text[512];
    std::snprintf(text, sizeof text, "scene %s, %llu steps",
                  stage::SceneManager::ActiveSceneName().c_str(),
                  static_cast<unsigned long long>(stage::Time::fixedStepCount()));
    // Copies the first half out, because the same buffer is filled again below.
    std::string description = text;
    const LevelController* level = PlayingLevel();
    if (level == nullptr) {
        return description + "; no level playing";
    }
    const LevelState& state = level->levelStateNow();
    const char* outcome = state.missionCompleted ? "won" : state.missionFailed ? "lost" : "playing";
    const auto& checkPoints = level->checkPoints().checkPoints;
    // Stays -1 when the current checkpoint is not in the list, as when none is set.
    int current = -1;
    for (size_t i = 0; i < checkPoints.size(); ++i) {
        if (checkPoints[i] == level->checkPoints().currentCheckPoint) {
            current = static_cast<int>(i);
        }
    }
    const Player* player = level->playerNow();
    // Without a player the hook reads as a default Vector2.
    const stage::Vector2 hook = player != nullptr ? player->HookPosition() : stage::Vector2{};
    // Nine significant digits tell any two float values apart, so even a tiny drift of the hook
    // shows in the text.
    std::snprintf(text, sizeof text, "; level %d %s at checkpoint %d, %d dudes, hook (%.9g, %.9g)",
                  level->LevelOrder(), outcome, current, level->dudes()->dudes.Count(), hook.x,
                  hook.y);
    return description + text;
}
