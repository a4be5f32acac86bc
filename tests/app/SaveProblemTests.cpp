/*
 * Runs the program in-process against data folders it cannot use and checks its exit status, its
 * messages and what is left on disk. RunProgram wraps RunApp, capturing both output streams and
 * clearing the save data around the run. One test plays a level whose progress cannot be stored;
 * the other asks for a save dump from a missing, a wrong and a damaged place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "framework/MorDataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

struct ProgramRun {
    int status = 0;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Save data is held globally, so it is unloaded before the run, to make the program load from its
// own folder, and again after it, to leave nothing for the next run. Both captures are ended
// before the caller checks anything, so test messages do not end up in the captured text.
ProgramRun RunProgram(const CommandLine& options) {
    Morva::MorDataManager::Unload();
    stage::Log::SetQuiet(true);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ProgramRun run;
    run.status = RunApp(options, nullptr);
    run.output = testing::internal::GetCapturedStdout();
    run.errors = testing::internal::GetCapturedStderr();
    stage::Log::OpenFile("");  // the data folder goes when the test ends
    stage::Log::SetQuiet(false);
    Morva::MorDataManager::Unload();
    return run;
}

// A data folder that is a file: every save fails, as on a read-only or full disk.
TEST(SaveProblems, AutoplaySaysTheProgressCouldNotBeSavedAndFails) {
    const TempDataFolder data;
    const std::string notAFolder = data.File("data");
    ASSERT_TRUE(stage::WriteFileAtomically(notAFolder, "a file"));
    CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.level = 0;
    options.dataDir = notAFolder;
    const ProgramRun run = RunProgram(options);
    // The win and the failed save are reported separately: the level still counts as won in the
    // output, yet the exit status must not be zero.
    EXPECT_NE(run.output.find("level 0: won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 0: the progress could not be saved (Not a directory)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.status, 0);
    // The failed save must leave the file standing in the folder's place as it was.
    EXPECT_EQ(stage::ReadWholeFile(notAFolder), "a file");
}

TEST(SaveProblems, DumpSaveNamesWhatItCannotReadAndMakesNothing) {
    const TempDataFolder data;
    ASSERT_TRUE(stage::WriteFileAtomically(data.File("file"), "a file"));
    // The folder has to exist before the damaged save is written into it. The path for "missing"
    // is deliberately never created.
    std::filesystem::create_directory(data.File("damaged"));
    ASSERT_TRUE(stage::WriteFileAtomically(data.File("damaged/morva.data"), "scribbles"));
    struct Case {
        std::string dataDir;
        std::string error;
    };
    const Case cases[] = {
        {data.File("missing"), "the data folder " + data.File("missing") + " does not exist"},
        {data.File("file"), "the data folder " + data.File("file") + " is not a folder"},
        {data.File("damaged"), "the save file " + data.File("damaged/morva.data") +
                                   " cannot be read: its header is not that of a save file"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        options.dumpSave = true;
        options.dataDir = c.dataDir;
        const ProgramRun run = RunProgram(options);
        EXPECT_EQ(run.status, 1) << c.dataDir;
        EXPECT_EQ(run.output, "") << c.dataDir;
        // Searched for rather than compared whole, so other text on standard error does not fail
        // the test.
        EXPECT_NE(run.errors.find("skyrope: " + c.error), std::string::npos) << run.errors;
    }
    // Dumping only reads: the missing folder is not created, and the damaged save keeps its
    // content.
    EXPECT_FALSE(std::filesystem::exists(data.File("missing")));
    EXPECT_EQ(stage::ReadWholeFile(data.File("damaged/morva.data")), "scribbles");
}

}  // namespace
