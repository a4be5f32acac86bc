#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stage {

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `bytes` to a new temporary file of a unique name beside `path`, flushes it to disk and
// renames it over `path`, so that a crash or a full disk at any moment leaves either the old or the
// new file whole. A `path` that is a symbolic link is written through: the file it leads to is
// replaced, beside itself. A destination that is not a regular file (a device, a folder) is
// refused. Returns false, logs why and puts the reason in `whatIsWrong` when the write failed; the
// old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* whatIsWrong = nullptr);

// Whether atomic writes wait until the disk holds them (on by default). A data folder that is
// thrown away when the run ends (autoplay, benchmarks) needs no such wait: its files are still
// written whole and renamed into place, a crash only may lose the last of them.
void SetAtomicWritesFlushToDisk(bool flush);

// The steps of an atomic write, in the order they happen.
enum class AtomicWriteStep {
    TemporaryCreated,
    TemporaryWritten,
    TemporaryFlushed,
    Renamed,
    FolderFlushed
};
// Called right after each step of every atomic write, for the tests that kill a writing process
// at each of them; null (the default) for none.
void SetAtomicWriteStepHook(void (*hook)(AtomicWriteStep));

// Joins a folder and a file name with one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace stage
