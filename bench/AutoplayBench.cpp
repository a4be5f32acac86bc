// Headless autoplay of every level of the list, as `skyrope --headless --autoplay --all` plays
// them: each level loaded from its scene and won through the real input with its solution.
// "simulated_per_wall" is simulated seconds per wall second (the goal is 2,000 on one core).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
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
    for (auto _ : state) {
        stage::Engine::Reset();
        stage::Random::InitState(1);
        for (int level = 0; level < levels; ++level) {
            const LevelRun run = AutoplayLevel(level);
            simulated += run.simulatedSeconds;
            lost += run.won ? 0 : 1;
        }
    }
    state.counters["simulated_per_wall"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["levels"] = levels;
    state.counters["lost"] = lost;
    stage::Engine::Reset();
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
