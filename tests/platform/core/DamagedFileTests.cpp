/*
 * Damages a file repeatedly in a temporary folder and checks how KeepDamagedFile numbers, keeps
 * and drops the copies it moves aside.
 */
#include "platform/core/DamagedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DamagedFile, KeepsANewCopyEachTimeAndDropsTheOldestPastTheLimit) {
    TempDataFolder folder;
    const std::string path = folder.File("morva.data");
    LogCapture log;
    // Two rounds past the limit make copies 1 and 2 fall out, leaving 3 to MaxDamagedCopies + 2,
    // which is exactly MaxDamagedCopies files.
    for (int damage = 1; damage <= stage::MaxDamagedCopies + 2; ++damage) {
        ASSERT_TRUE(stage::WriteFileAtomically(path, "damage " + std::to_string(damage)));
        std::string error;
        EXPECT_EQ(stage::KeepDamagedFile(path, error), path + ".damaged-" + std::to_string(damage))
            << error;
        // The damaged file is moved, not copied, so the next round starts with its path free.
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
    for (int damage = 3; damage <= stage::MaxDamagedCopies + 2; ++damage) {
        // Each copy's text carries its round number, which shows that dropping old copies did not
        // renumber or overwrite the others.
        EXPECT_EQ(stage::ReadWholeFile(path + ".damaged-" + std::to_string(damage)),
                  "damage " + std::to_string(damage));
    }
    // Never silently: each dropped copy is named in the log.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find(path + ".damaged-1"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find(path + ".damaged-2"), std::string::npos) << log.lines[1];
}

TEST(DamagedFile, NumbersPastTheNewestEvenWithGaps) {
    TempDataFolder folder;
    const std::string path = folder.File("prefs.json");
    // With 7 as the sole numbered copy, the next is 7 + 1 = 8; filling the first gap would give 1.
    // The "-x" file has no number, so it must neither affect the count nor be removed.
    ASSERT_TRUE(stage::WriteFileAtomically(path + ".damaged-7", "old"));
    ASSERT_TRUE(stage::WriteFileAtomically(path + ".damaged-x", "not one of ours"));
    ASSERT_TRUE(stage::WriteFileAtomically(path, "{"));
    std::string error;
    EXPECT_EQ(stage::KeepDamagedFile(path, error), path + ".damaged-8");
    EXPECT_TRUE(fs::exists(path + ".damaged-x"));
}

}  // namespace
