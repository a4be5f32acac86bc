// Headless autoplay of every level of the list, as `skyrope --headless --autoplay --all` plays
// them: each level loaded from its scene and won through the real input with its solution.
// "simulated_per_wall" is simulated seconds per wall second (the goal is 2,000 on one core);
// "simulated_per_cpu" divides by the processor time instead, which a busy shared machine disturbs
// less (the wall time there also counts the time the benchmark waited for a core).
//
// Measured December 2026, Release, one core of the shared build machine (wall times there vary
// with the other jobs; callgrind's instruction counts do not), 42.84 simulated seconds a run:
//   before the engine work  650-680 per wall second, 58 ms CPU, 415 M instructions a run
//   after                   750-935 per wall second, 44-48 ms CPU, 274 M instructions a run
// Of the 274 M, Box2D's own b2World::Step is 69 M and b2Body::SetTransform (the riders moved
// by their transforms, each fixture re-inserted into the broad phase) 43 M: 41%, with the
// project's iteration counts. Level loading (scene and template JSON) is about 45 M more.
// `skyrope --headless --autoplay --all` peaks at 22 MB resident, before and after.
//
// Later, 47 levels, 417.26 simulated seconds a run, the same build machine:
//   before the sync and search work  800-950 per CPU second, 3,657 M instructions a run
//   after                            1,000-1,080 per CPU second, 3,046 M instructions a run
// Box2D's part is the same to the instruction before and after (its calls did not change):
// b2World::Step 690 M and the riders' b2Body::SetTransform 485 M, 39% of the run.
//
// Later still, the same 47 levels, one pinned core, the two builds in turn in the same minutes
// (machine at load 3):
//   before the riders', triggers' and loaders' work  1,845-1,914 per CPU second, 1,437 M a run
//   after                                            2,555-2,708 per CPU second (2,383-2,518
//                                                    per wall second), 968 M a run
// The instruction counts are of `skyrope --headless --autoplay --all` under callgrind, whose
// 54 M of dynamic linking lie outside this benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "progression/LevelDataManager.h"

namespace {

// The built game's assets beside the benchmark, and a data folder of its own.
void PrepareGame() {
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    stage::Application::SetAssetsPath((bin / "assets").string());
    std::string data = (std::filesystem::temp_directory_path() / "skyrope-bench-XXXXXX").string();
    if (mkdtemp(data.data()) != nullptr) {
        stage::Application::SetPersistentDataPath(data);
        stage::SetAtomicWritesFlushToDisk(false);  // as autoplay's throwaway folder
    }
    stage::Log::SetQuiet(true);
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();
    stage::InstallInput();
}

void BM_AutoplayAllLevels(benchmark::State& state) {
    PrepareGame();
    const int levels = LevelDataManager::GetNumberOfLevels(LevelListData::Type::Skyrun);
    double simulated = 0.0;
    int lost = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        stage::Engine::Reset();
        stage::Random::InitState(1);
        for (int level = 0; level < levels; ++level) {
            const LevelRun run = AutoplayLevel(level);
            simulated += run.simulatedSeconds;
            lost += run.won ? 0 : 1;
        }
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["simulated_per_wall"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_per_cpu"] = cpuSeconds > 0.0 ? simulated / cpuSeconds : 0.0;
    state.counters["levels"] = levels;
    state.counters["lost"] = lost;
    stage::Engine::Reset();
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
