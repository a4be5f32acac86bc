#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "support/TempDataFolder.h"

namespace {

// Both ways of writing replace the file whole and leave no temporary file behind; the throwaway
// way only skips waiting for the disk.
TEST(Files, AtomicWriteReplacesTheFileWithOrWithoutTheDiskFlush) {
    for (const bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flushed" : "not flushed");
        const TempDataFolder folder;
        const std::string path = folder.File("save.data");
        stage::SetAtomicWritesFlushToDisk(flush);
        ASSERT_TRUE(stage::WriteFileAtomically(path, "a long first version"));
        ASSERT_TRUE(stage::WriteFileAtomically(path, "second"));
        stage::SetAtomicWritesFlushToDisk(true);
        EXPECT_EQ(stage::ReadWholeFile(path), "second");
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

}  // namespace
