#include "app/App.h"

#include <cstdio>
#include <random>

#include "app/Registration.h"
#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {

// The scene the program opens first.
std::string FirstScene(const CommandLine& options) {
    if (!options.testbed.empty()) {
        return "testbeds/" + options.testbed;
    }
    return "Preload";
}

// Prints the save store of the data folder and nothing else on standard output.
int DumpSave() {
    std::string whatIsWrong;
    const auto dump = Morva::MorDataManager::DumpSaveFile(whatIsWrong);
    if (!dump) {
        std::fprintf(stderr, "skyrope: the save file cannot be read: %s\n", whatIsWrong.c_str());
        return 1;
    }
    std::printf("%s\n", dump->c_str());
    return 0;
}

int RunAutoplay(const CommandLine&) {
    std::printf("No levels to play yet.\n");
    std::printf("0 levels played: 0 won, 0 lost\n");
    return 0;
}

}  // namespace

int RunApp(const CommandLine& options, const char* argv0) {
    stage::Application::LocateAssets(argv0);
    if (!options.dataDir.empty()) {
        stage::Application::SetPersistentDataPath(options.dataDir);
    }
    if (options.dumpSave) {
        return DumpSave();
    }
    stage::Log::OpenFile(stage::JoinPath(stage::Application::PersistentDataPath(), "skyrope.log"));
    stage::Random::InitState(options.seed ? *options.seed : std::random_device{}());
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();

    if (options.autoplay) {
        return RunAutoplay(options);
    }
    const std::string scene = FirstScene(options);
    if (!stage::SceneManager::LoadSceneNow(scene)) {
        std::fprintf(stderr, "skyrope: could not open the scene '%s'\n", scene.c_str());
        return 1;
    }
    if (options.headless) {
        // Without a window there is nobody to play: run the scene briefly to prove it runs.
        long frames = 0;
        stage::Engine::RunHeadless(stage::Time::fixedDeltaTime(),
                                   [&frames] { return frames++ < 600; });
        stage::Engine::Reset();
        return 0;
    }
    std::fprintf(stderr, "skyrope: no window backend yet; use --headless\n");
    return 1;
}
