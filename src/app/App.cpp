#include "app/App.h"

#include <cstdio>
#include <memory>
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
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlUrlOpener.h"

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
    // The picture or the window exists before the scene loads, so every Awake sees its size.
    std::unique_ptr<stage::Screenshot> screenshot;
    std::unique_ptr<stage::GameWindow> window;
    std::string error;
    if (!options.screenshot.empty()) {
        screenshot =
            stage::Screenshot::Prepare(options.screenshot, options.width, options.height, error);
        if (!screenshot) {
            std::fprintf(stderr, "skyrope: cannot write the screenshot: %s\n", error.c_str());
            return 1;
        }
    } else if (!options.headless) {
        window = stage::GameWindow::Open(options.width, options.height, error);
        if (!window) {
            std::fprintf(stderr, "skyrope: %s\n", error.c_str());
            return 1;
        }
        stage::InstallSdlUrlOpener();
    }
    const std::string scene = FirstScene(options);
    if (!stage::SceneManager::LoadSceneNow(scene)) {
        std::fprintf(stderr, "skyrope: could not open the scene '%s'\n", scene.c_str());
        return 1;
    }
    if (screenshot) {
        const bool saved = screenshot->Take(options.steps, error);
        stage::Engine::Reset();
        if (!saved) {
            std::fprintf(stderr, "skyrope: cannot write the screenshot: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (options.headless) {
        // Without a window there is nobody to play: run the scene briefly to prove it runs.
        long frames = 0;
        stage::Engine::RunHeadless(stage::Time::fixedDeltaTime(),
                                   [&frames] { return frames++ < 600; });
        stage::Engine::Reset();
        return 0;
    }
    window->Run();
    stage::Engine::Reset();
    return 0;
}
