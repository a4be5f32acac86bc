/*
 * Writes files into temporary folders with WriteFileAtomically and checks both the bytes that
 * arrive and what else the write left in the folder. FilesIn lists a folder's entries, so a stray
 * temporary file shows up as an extra name. The cases cover plain replacement, links, targets that
 * are not regular files, and a missing folder.
 */
#include "platform/core/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

// The names in `folder`, sorted: what a write left behind.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no specified order, so they are sorted before being
    // compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Both ways of writing replace the file whole and leave no temporary file behind; the throwaway
// way only skips waiting for the disk.
TEST(Files, AtomicWriteReplacesTheFileWithOrWithoutTheDiskFlush) {
    for (const bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flushed" : "not flushed");
        const TempDataFolder folder;
        const std::string path = folder.File("save.data");
        stage::SetAtomicWritesFlushToDisk(flush);
        ASSERT_TRUE(stage::WriteFileAtomically(path, "a long first version"));
        // The second text is shorter on purpose: overwriting in place without truncating would
        // leave "second first version".
        ASSERT_TRUE(stage::WriteFileAtomically(path, "second"));
        // The setting is not tied to the folder or file, so flushing is switched back on before
        // the results are checked.
        stage::SetAtomicWritesFlushToDisk(true);
        EXPECT_EQ(stage::ReadWholeFile(path), "second");
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"save.data"});
    }
}

TEST(WriteFileAtomically, WritesTheFileAndLeavesNoTemporaryBehind) {
    TempDataFolder folder;
    const std::string path = folder.File("shot.png");
    ASSERT_TRUE(stage::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(stage::WriteFileAtomically(path, "new"));
    EXPECT_EQ(stage::ReadWholeFile(path), "new");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"shot.png"});
}

TEST(WriteFileAtomically, APlantedLinkAtTheOldTemporaryNameIsNotFollowed) {
    TempDataFolder folder;
    const std::string victim = folder.File("victim");
    ASSERT_TRUE(stage::WriteFileAtomically(victim, "keep me"));
    // A writer that opened "shot.png.tmp" as its temporary file would follow this link and
    // overwrite `victim`.
    fs::create_symlink(victim, folder.File("shot.png.tmp"));
    ASSERT_TRUE(stage::WriteFileAtomically(folder.File("shot.png"), "picture"));
    EXPECT_EQ(stage::ReadWholeFile(victim), "keep me");
    EXPECT_EQ(stage::ReadWholeFile(folder.File("shot.png")), "picture");
}

TEST(WriteFileAtomically, WritesThroughALinkedFileIntoItsTargetsFolder) {
    TempDataFolder folder;
    fs::create_directory(folder.File("synced"));
    const std::string target = folder.File("synced/morva.data");
    const std::string link = folder.File("morva.data");
    // Relative, through a second link, and once to a file not written yet.
    fs::create_symlink("synced/morva.data", folder.File("hop"));
    // The chain is morva.data to hop to synced/morva.data, and in the first round its end does not
    // exist yet. The relative targets resolve against the folder that holds the links.
    fs::create_symlink("hop", link);
    for (const char* bytes : {"first", "second"}) {
        ASSERT_TRUE(stage::WriteFileAtomically(link, bytes));
        // Renaming the new file over the link itself would leave a regular file here and the
        // target unchanged.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(stage::ReadWholeFile(target), bytes);
    }
    EXPECT_EQ(FilesIn(folder.File("synced")), std::vector<std::string>{"morva.data"});
}

TEST(WriteFileAtomically, RefusesToReplaceWhatIsNotARegularFile) {
    TempDataFolder folder;
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(folder.File("folder"));
    fs::create_symlink("pipe", folder.File("link-to-pipe"));
    // This link points to itself, so following it never reaches a file and the write must give up
    // with an error.
    fs::create_symlink("loop", folder.File("loop"));
    LogCapture log;
    for (const char* name : {"pipe", "folder", "link-to-pipe", "loop"}) {
        std::string whatIsWrong;
        EXPECT_FALSE(stage::WriteFileAtomically(folder.File(name), "bytes", &whatIsWrong)) << name;
        EXPECT_FALSE(whatIsWrong.empty()) << name;
    }
    // symlink_status looks at the entry itself, so this proves that the pipe is still a pipe and
    // was not replaced by a file of the same name.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    EXPECT_TRUE(fs::is_directory(folder.File("folder")));
    // The four names are the ones created above: the refused writes left no temporary file either.
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::vector<std::string>{"folder", "link-to-pipe", "loop", "pipe"}));
}

TEST(WriteFileAtomically, SaysWhyAWriteIntoAMissingFolderFailed) {
    TempDataFolder folder;
    LogCapture log;
    std::string whatIsWrong;
    EXPECT_FALSE(stage::WriteFileAtomically(folder.File("gone/file"), "bytes", &whatIsWrong));
    // The caller gets the bare system reason, while the log line checked below also names the
    // folder.
    EXPECT_EQ(whatIsWrong, "No such file or directory");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(folder.File("gone")), std::string::npos) << log.lines[0];
}

}  // namespace
