#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/Registration.h"
#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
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

    TempDataFolder data;
};

TEST(RecordReplay, ARecordedLevelReplaysStepForStepToTheSameEnd) {
    stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
    stage::Resources::ClearCache();
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();
    stage::InstallInput();
    stage::Log::SetQuiet(true);
    const TempDataFolder recordings;
    const std::string file = recordings.File("level1.input");

    std::string played;
    {
        const FreshGame game;
        stage::Random::InitState(42);
        stage::InputRecorder recorder;
        ASSERT_TRUE(recorder.Start(file, 42));
        const LevelRun run = AutoplayLevel(1);
        recorder.Stop();
        ASSERT_TRUE(run.won) << FormatLevelRun(run);
        played = DescribeSession();
    }
    std::string error;
    const auto recording = stage::InputRecordingFormat::ReadFile(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 42u);
    {
        const FreshGame game;
        stage::InputReplayer replay(*recording);
        stage::Random::InitState(replay.seed());
        ASSERT_TRUE(EnterLevel(1, error)) << error;
        ReplayFrames(replay);
        EXPECT_EQ(DescribeSession(), played);
    }
    EXPECT_NE(played.find("level 1 won"), std::string::npos) << played;
    stage::Log::SetQuiet(false);
}

TEST(RecordReplay, AutoplayRefusesALevelOutsideTheList) {
    std::string error;
    EXPECT_FALSE(EnterLevel(99, error));
    EXPECT_NE(error.find("there is no level 99"), std::string::npos) << error;
}

}  // namespace
