/*
 * Checks that recorded input, replayed from the same seed and level, ends in the same session, and
 * that bad starting points are refused. The main test plays level 1 by autoplay while recording,
 * wipes the engine, input and save state, then feeds the file back and compares the two session
 * descriptions. That state is global to the process, so each run sits in its own FreshGame scope.
 * The other tests cover a level number outside the list and a recording made from another level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Registration.h"
#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputReplayer.h"
#include "services/CustomSceneManager.h"
#include "support/TempDataFolder.h"

namespace {

// A fresh game, as a new start of the program would have it, in its own data folder.
class FreshGame {
public:
    FreshGame() {
        stage::Engine::Reset();
        stage::Input::Reset();
        Morva::MorDataManager::Unload();
        CustomSceneManager::ForgetCurrentLevel();
    }
    ~FreshGame() {
        stage::Engine::Reset();
        stage::Input::Reset();
        Morva::MorDataManager::Unload();
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // folder exists during both rounds of resetting and unloading.
    TempDataFolder data;
};

TEST(RecordReplay, ARecordedLevelReplaysStepForStepToTheSameEnd) {
    // The path is resolved against the working directory, so the test has to run from the folder
    // that holds assets. It is set before the project settings are loaded from there.
    stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
    stage::Resources::ClearCache();
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();
    stage::InstallInput();
    stage::Log::SetQuiet(true);
    // Kept outside both FreshGame scopes, because the file written in the first is read after that
    // game and its data folder are gone.
    const TempDataFolder recordings;
    const std::string file = recordings.File("level1.input");

    std::string played;
    {
        const FreshGame game;
        // The generator and the recorder get the same seed; the replay later takes it from the
        // file, not from this test.
        stage::Random::InitState(42);
        stage::InputRecorder recorder;
        ASSERT_TRUE(recorder.Start(file, 42));
        const LevelRun run = AutoplayLevel(1);
        recorder.Stop();
        ASSERT_TRUE(run.won) << FormatLevelRun(run);
        // Described while the game is still alive, since the end of this scope resets the engine.
        played = DescribeSession();
    }
    std::string error;
    const auto recording = stage::InputRecordingFormat::ReadFile(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 42u);
    {
        const FreshGame game;
        stage::InputReplayer replay(*recording);
        // Seeded before the level is entered, in the same order as the recorded run, so that
        // random numbers drawn during entry match as well.
        stage::Random::InitState(replay.seed());
        ASSERT_TRUE(EnterLevel(1, error)) << error;
        ReplayFrames(replay);
        EXPECT_EQ(DescribeSession(), played);
    }
    // Two equal descriptions could both tell of a failure, so the text itself must also report the
    // win.
    EXPECT_NE(played.find("level 1 won"), std::string::npos) << played;
    stage::Log::SetQuiet(false);
}

TEST(RecordReplay, AutoplayRefusesALevelOutsideTheList) {
    std::string error;
    EXPECT_FALSE(EnterLevel(99, error));
    EXPECT_NE(error.find("there is no level 99"), std::string::npos) << error;
}

// A recording notes where it began; replayed from anywhere else it would play into the wrong level
// without a word.
TEST(RecordReplay, AReplayFromAnotherStartIsRefused) {
    const TempDataFolder data;
    const std::string file = data.File("level1.input");
    // A minimal recording: a header with seed 7 and its start, then a single frame of 0.02 without
    // events. The run below asks for level 2, which disagrees with that start.
    ASSERT_TRUE(stage::WriteFileAtomically(
        file,
        stage::InputRecordingFormat::HeaderLine(7, "level 1") + "\n{\"dt\":0.02,\"events\":[]}\n"));
    std::string error;
    const auto recording = stage::InputRecordingFormat::ReadFile(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->start, "level 1");

    CommandLine options;
    options.replay = file;
    options.level = 2;
    options.dataDir = data.Path();
    testing::internal::CaptureStderr();
    const int status = RunApp(options, nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("it was recorded from level 1, not level 2"), std::string::npos)
        << errors;
}

}  // namespace
