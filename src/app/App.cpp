#include "app/App.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/LevelChecker.h"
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
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputReplayer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/services/ScriptedAdsProvider.h"
#include "progression/LevelDataManager.h"
#include "services/LoadingPopup.h"
#include "services/ServiceProviders.h"
#include "ui/SaveFailureNotice.h"

namespace {

constexpr int LevelLoadFrames = 4;  // the loading cover's frames before a level shows

// The scene the program opens first.
std::string FirstScene(const CommandLine& options) {
    if (!options.testbed.empty()) {
        return "testbeds/" + options.testbed;
    }
    return "Preload";
}

// Where the session begins, as a recording notes it and a replay must match it.
std::string SessionStart(const CommandLine& options) {
    return options.level ? "level " + std::to_string(*options.level)
                         : "scene " + FirstScene(options);
}

// Prints the save store of the data folder and nothing else on standard output. Looking makes
// nothing: a data folder that is missing or not a folder is an error, not an empty store.
int DumpSave(const std::string& dataDir) {
    std::error_code error;
    if (!dataDir.empty() && !std::filesystem::is_directory(dataDir, error)) {
        std::fprintf(
            stderr, "skyrope: the data folder %s %s\n", dataDir.c_str(),
            std::filesystem::exists(dataDir, error) ? "is not a folder" : "does not exist");
        return 1;
    }
    if (!dataDir.empty()) {
        stage::Application::SetPersistentDataPath(dataDir);
    }
    std::string whatIsWrong;
    const auto dump = Morva::MorDataManager::DumpSaveFile(whatIsWrong);
    if (!dump) {
        std::fprintf(stderr, "skyrope: the save file %s cannot be read: %s\n",
                     Morva::MorDataManager::FilePath().c_str(), whatIsWrong.c_str());
        return 1;
    }
    std::printf("%s\n", dump->c_str());
    return 0;
}

// Plays levels with their solutions, or with their failing routes: one line per level and a
// summary; 0 only when every solution played won and every failing route lost in the game over
// popup. With --all a level without hazards has no failing route and is passed over.
int RunAutoplay(const CommandLine& options) {
    const Route route = options.failRoute ? Route::FailRoute : Route::Solution;
    std::vector<int> levels;
    if (options.allLevels) {
        for (int i = 0; i < LevelDataManager::GetNumberOfLevels(LevelListData::Type::Skyrun); ++i) {
            levels.push_back(i);
        }
    } else {
        levels.push_back(*options.level);
    }
    int won = 0;
    int asExpected = 0;
    int withoutRoute = 0;
    double simulated = 0.0;
    double wall = 0.0;
    bool saved = true;
    for (const int level : levels) {
        const LevelRun run = AutoplayLevel(level, std::numeric_limits<std::uint64_t>::max(), route);
        std::printf("%s\n", FormatLevelRun(run).c_str());
        if (const std::string& problem = Morva::MorDataManager::SaveProblem(); !problem.empty()) {
            std::printf("level %d: the progress could not be saved (%s)\n", level, problem.c_str());
            saved = false;
        }
        std::fflush(stdout);
        won += run.won ? 1 : 0;
        asExpected += run.AsExpected() ? 1 : 0;
        withoutRoute += run.noFailRoute && options.allLevels ? 1 : 0;
        simulated += run.simulatedSeconds;
        wall += run.wallSeconds;
    }
    if (!options.record.empty()) {
        // What a replay of the recording must reach.
        std::printf("recorded: %s\n", DescribeSession().c_str());
    }
    const int played = static_cast<int>(levels.size()) - withoutRoute;
    std::printf(
        "%d levels played%s: %d won, %d lost; %.2f s simulated in %.3f s wall (%.0fx real "
        "time)\n",
        played, options.failRoute ? " on their failing routes" : "", won, played - won, simulated,
        wall, wall > 0.0 ? simulated / wall : 0.0);
    if (!saved) {
        std::printf("the progress could not be saved: see above\n");
    }
    return played > 0 && asExpected == played && saved ? 0 : 1;
}

// The level as autoplay leaves it after --steps fixed steps of play, for its author to look at.
int PictureOfAutoplay(const CommandLine& options, stage::Screenshot& screenshot) {
    const int level = options.level ? *options.level : 0;
    const LevelRun run = AutoplayLevel(level, static_cast<std::uint64_t>(options.steps),
                                       options.failRoute ? Route::FailRoute : Route::Solution);
    if (!run.why.empty()) {
        std::printf("%s\n", FormatLevelRun(run).c_str());
    }
    // A level over early still shows what follows: the camera's glide, the popups.
    for (auto step = run.steps; step < static_cast<std::uint64_t>(options.steps); ++step) {
        stage::Engine::RunFrame(stage::Time::fixedDeltaTime());
    }
    std::string error;
    if (!screenshot.Take(0, error)) {
        std::fprintf(stderr, "skyrope: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Plays a recorded session back without a window, from the same first scene, and prints where
// it ends.
int RunReplay(const stage::InputRecording& recording) {
    stage::InputReplayer replay(recording);
    ReplayFrames(replay);
    std::printf("replayed %zu frames (seed %u): %s\n", replay.frameCount(), replay.seed(),
                DescribeSession().c_str());
    return 0;
}

// A level asked for on the command line takes a few frames to load behind its cover.
void RunUntilLevelLoaded() {
    for (int frame = 0; frame < LevelLoadFrames; ++frame) {
        stage::Engine::RunFrame(stage::Time::fixedDeltaTime());
    }
}

// A data folder of its own for one run, removed with everything in it when the run ends.
class ThrowawayDataFolder {
public:
    ThrowawayDataFolder() {
        std::error_code failure;
        const std::filesystem::path base = std::filesystem::temp_directory_path(failure);
        std::string pattern = (base / "skyrope-autoplay-XXXXXX").string();
        if (!failure && mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            stage::SetAtomicWritesFlushToDisk(false);  // nothing here outlives the run
        }
    }
    ~ThrowawayDataFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
            stage::SetAtomicWritesFlushToDisk(true);
        }
    }
    ThrowawayDataFolder(const ThrowawayDataFolder&) = delete;
    ThrowawayDataFolder& operator=(const ThrowawayDataFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The services every run needs, from the first scene to the last frame. Sound only plays in a
// window: headless runs and screenshots keep the silent backend.
class RunServices {
public:
    explicit RunServices(bool withSound) : withSound_(withSound) {
        stage::InstallInput();
        stage::HttpDownloader::Install();
        ServiceProviders::OpenAnalyticsJournal();
        if (withSound_) {
            stage::StartOpeningSdlAudio();  // the window does not wait for the sound driver
        }
    }
    ~RunServices() {
        stage::Engine::Reset();
        stage::AnalyticsJournal::Shared().Close();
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

// Adverts come from the scripted network instead of the offline screens: tests and autoplay
// choose how adverts load, fail and close.
bool UseAdsScript(const std::string& path) {
    const std::optional<std::string> text = stage::ReadWholeFile(path);
    std::string error = "it cannot be read";
    const std::optional<stage::AdsScript> script =
        text ? stage::ScriptedAdsProvider::ParseScript(*text, error) : std::nullopt;
    if (!script) {
        std::fprintf(stderr, "skyrope: cannot use the advert script '%s': %s\n", path.c_str(),
                     error.c_str());
        return false;
    }
    ServiceProviders::SetAdsFactory([script = *script](MorEditorAdsManager&) {
        return std::make_unique<stage::ScriptedAdsProvider>(script);
    });
    return true;
}

// The recording to replay, if the command line asks for one; `readable` false, with the reason
// printed, when it cannot be read.
std::optional<stage::InputRecording> ReadReplay(const CommandLine& options, bool& readable) {
    readable = true;
    if (options.replay.empty()) {
        return std::nullopt;
    }
    std::string error;
    std::optional<stage::InputRecording> recording =
        stage::InputRecordingFormat::ReadFile(options.replay, error);
    if (!recording) {
        std::fprintf(stderr, "skyrope: cannot replay '%s': %s\n", options.replay.c_str(),
                     error.c_str());
        readable = false;
    } else if (!recording->start.empty() && recording->start != SessionStart(options)) {
        std::fprintf(stderr, "skyrope: cannot replay '%s': it was recorded from %s, not %s\n",
                     options.replay.c_str(), recording->start.c_str(),
                     SessionStart(options).c_str());
        readable = false;
    }
    return recording;
}

// The level of --level, or the first scene; false, with the reason printed, when it cannot open.
bool OpenFirstScene(const CommandLine& options) {
    std::string error;
    if (options.level) {
        if (!EnterLevel(*options.level, error)) {
            std::fprintf(stderr, "skyrope: %s\n", error.c_str());
            return false;
        }
    } else if (!stage::SceneManager::LoadSceneNow(FirstScene(options))) {
        std::fprintf(stderr, "skyrope: could not open the scene '%s'\n",
                     FirstScene(options).c_str());
        return false;
    }
    return true;
}

// Plays the opened scene for --steps fixed steps and writes the picture.
int TakeScreenshot(const CommandLine& options, stage::Screenshot& screenshot) {
    if (options.level) {
        RunUntilLevelLoaded();
    }
    std::string error;
    if (!screenshot.Take(options.steps, error)) {
        std::fprintf(stderr, "skyrope: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A level asked for opens its window on the level itself, not on the cover it loads behind.
void RunWindow(stage::GameWindow& window, const CommandLine& options) {
    if (options.level) {
        window.HoldFirstPicture([] { return LoadingPopup::InstanceExists(); });
    }
    window.Run();
}

}  // namespace

int RunApp(const CommandLine& options, const char* argv0) {
    stage::Application::LocateAssets(argv0);
    // Autoplay wins levels and saves; without a data folder of its own it plays in a throwaway
    // one, so the player's progress is never touched.
    std::optional<ThrowawayDataFolder> throwaway;
    if (options.dumpSave) {
        return DumpSave(options.dataDir);
    }
    if (!options.dataDir.empty()) {
        stage::Application::SetPersistentDataPath(options.dataDir);
    } else if (options.autoplay || options.checkLevels) {
        throwaway.emplace();
        if (throwaway->path().empty()) {
            std::fprintf(stderr, "skyrope: cannot make a data folder for autoplay\n");
            return 1;
        }
        stage::Application::SetPersistentDataPath(throwaway->path());
    }
    bool replayReadable = true;
    const std::optional<stage::InputRecording> recording = ReadReplay(options, replayReadable);
    if (!replayReadable) {
        return 1;
    }
    stage::Log::OpenFile(stage::JoinPath(stage::Application::PersistentDataPath(), "skyrope.log"));
    const uint32_t seed = recording      ? recording->seed
                          : options.seed ? *options.seed
                                         : std::random_device{}();
    stage::Random::InitState(seed);
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();
    if (!options.adsScript.empty() && !UseAdsScript(options.adsScript)) {
        return 1;
    }

    // The picture or the window exists before the scene loads, so every Awake sees its size.
    // Autoplay and replays run without either.
    const bool windowless = options.autoplay || options.checkLevels || recording.has_value();
    const bool pictureOfAutoplay = options.autoplay && !options.screenshot.empty();
    std::unique_ptr<stage::Screenshot> screenshot;
    std::unique_ptr<stage::GameWindow> window;
    std::string error;
    if (!options.screenshot.empty() && (!windowless || pictureOfAutoplay)) {
        screenshot =
            stage::Screenshot::Prepare(options.screenshot, options.width, options.height, error);
        if (!screenshot) {
            std::fprintf(stderr, "skyrope: cannot write the screenshot: %s\n", error.c_str());
            return 1;
        }
    } else if (!options.headless && !windowless) {
        window = stage::GameWindow::Open(options.width, options.height, error);
        if (!window) {
            std::fprintf(stderr, "skyrope: %s\n", error.c_str());
            return 1;
        }
        stage::InstallSdlUrlOpener();
    }
    // Declared after the window, so sound closes before the window shuts SDL down.
    const RunServices services(window != nullptr);
    if (window || screenshot) {
        SaveFailureNotice::ShowOnEachFailedSave();
    }
    stage::InputRecorder recorder;
    if (!options.record.empty() && !recorder.Start(options.record, seed, SessionStart(options))) {
        std::fprintf(stderr, "skyrope: cannot record to '%s'\n", options.record.c_str());
        return 1;
    }
    if (pictureOfAutoplay) {
        return PictureOfAutoplay(options, *screenshot);
    }
    if (options.autoplay) {
        return RunAutoplay(options);
    }
    if (options.checkLevels) {
        return RunLevelChecks();
    }
    if (!OpenFirstScene(options)) {
        return 1;
    }
    if (recording) {
        return RunReplay(*recording);
    }
    if (screenshot) {
        return TakeScreenshot(options, *screenshot);
    }
    if (options.headless) {
        // Without a window there is nobody to play: run the scene briefly to prove it runs.
        long frames = 0;
        stage::Engine::RunHeadless(stage::Time::fixedDeltaTime(),
                                   [&frames] { return frames++ < 600; });
        return 0;
    }
    RunWindow(*window, options);
    return 0;
}
