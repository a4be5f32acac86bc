/*
 * Checks how stored preferences start when their file is damaged or absent. Each damaged text is
 * written to a temporary data folder before the first read, which then falls back to the caller's
 * default, logs one line and moves the text to a ".damaged-1" file. A missing file gives defaults
 * with no log line.
 */
#include "platform/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

struct DamagedPrefs {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument lookup and prints the short name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedPrefs& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedPrefsFile : public ::testing::TestWithParam<DamagedPrefs> {};

const DamagedPrefs DamagedPrefsFiles[] = {
    // Written back, a document this deep used to overflow the stack at every start.
    {"NestedDeep", R"({"music":)" + std::string(30000, '[') + std::string(30000, ']') + "}"},
    {"CutOff", R"({"music":1,)"},
    {"NotAnObject", "[1,2]"},
};

TEST_P(DamagedPrefsFile, StartsFromDefaultsAndKeepsTheFileAside) {
    TempDataFolder folder;
    const std::string path = folder.File("prefs.json");
    ASSERT_TRUE(stage::WriteFileAtomically(path, GetParam().text));
    LogCapture log;
    EXPECT_EQ(stage::PlayerPrefs::GetInt("music", 7), 7);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path + ".damaged-1"), std::string::npos) << log.lines[0];
    EXPECT_EQ(stage::ReadWholeFile(path + ".damaged-1"), GetParam().text);

    // Zero differs from the fallback 7, so reading 0 after Reload proves that the value came back
    // from the saved file.
    stage::PlayerPrefs::SetInt("music", 0);
    stage::PlayerPrefs::Save();
    stage::PlayerPrefs::Reload();
    EXPECT_EQ(stage::PlayerPrefs::GetInt("music", 7), 0);
    EXPECT_EQ(stage::ReadWholeFile(path + ".damaged-1"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(PlayerPrefs, DamagedPrefsFile, ::testing::ValuesIn(DamagedPrefsFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerPrefs, AMissingFileIsNoDamage) {
    TempDataFolder folder;
    LogCapture log;
    EXPECT_EQ(stage::PlayerPrefs::GetString("language", "en"), "en");
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
