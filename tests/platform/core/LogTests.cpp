/*
 * Tests two promises of the log: a huge message is cut to a bounded line, and opening a log file
 * moves the earlier run's file aside first.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

TEST(Log, CutsALineQuotingHugeInputAndSaysHowMuchWasLeftOut) {
    LogCapture log;
    const std::string key(10 * 1024 * 1024, 'k');
    stage::Log::Error("The key " + key + " is stored twice");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_LT(log.lines[0].size(), stage::Log::MaxLineLength + 100);
    // The message is the key plus 8 characters before it and 16 after it, hence 24; what exceeds
    // MaxLineLength must be the count reported. The 100 spare characters above leave room for the
    // level prefix and this note.
    EXPECT_NE(log.lines[0].find("(" + std::to_string(key.size() + 24 - stage::Log::MaxLineLength) +
                                " more characters)"),
              std::string::npos)
        << log.lines[0].substr(stage::Log::MaxLineLength);
    stage::Log::Info("short");
    EXPECT_EQ(log.lines[1], "info: short");
}

TEST(Log, ANewRunKeepsTheLastRunsLogBesideIt) {
    const TempDataFolder folder;
    const std::string path = folder.File("skyrope.log");
    ASSERT_TRUE(stage::WriteFileAtomically(path, "[error] The save file was kept aside\n"));
    const LogCapture quiet;
    stage::Log::OpenFile(path);
    stage::Log::Info("second run");
    stage::Log::OpenFile("");
    EXPECT_EQ(stage::ReadWholeFile(path + ".previous"), "[error] The save file was kept aside\n");
    EXPECT_EQ(stage::ReadWholeFile(path), "[info] second run\n");
}

}  // namespace
