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
#include "platform/device/HttpDownloader.h"
#include "platform/input/Input.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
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

// The services every run needs, from the first scene to the last frame. Sound only plays in a
// window: headless runs and screenshots keep the silent backend.
class RunServices {
public:
    explicit RunServices(bool withSound) : withSound_(withSound) {
        stage::InstallInput();
        stage::HttpDownloader::Install();
        if (withSound_) {
            stage::InstallSdlAudio();
        }
    }
    ~RunServices() {
        stage::Engine::Reset();
        stage::HttpDownloader::Shutdown();
        if (withSound_) {
            stage::ShutdownSdlAudio();
        }
    }
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

private:
    bool withSound_;
};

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
    // Declared after the window, so sound closes before the window shuts SDL down.
    const RunServices services(window != nullptr);
    const std::string scene = FirstScene(options);
    if (!stage::SceneManager::LoadSceneNow(scene)) {
        std::fprintf(stderr, "skyrope: could not open the scene '%s'\n", scene.c_str());
        return 1;
    }
    if (screenshot) {
        const bool saved = screenshot->Take(options.steps, error);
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
        return 0;
    }
    window->Run();
    return 0;
}
