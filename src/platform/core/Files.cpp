/*
 * Reads whole files and replaces files in one step, so that a reader opening the path finds the
 * old contents or the new, not a half-written mix. A write follows symbolic links to the real
 * target, fills a temporary file beside it, flushes that, renames it over the target and then
 * flushes the folder. Two file-wide settings affect every write: whether to flush, and a hook
 * called as each step is reached.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace stage {
namespace {

// When off, the rename still swaps the file whole for other processes, but a power cut may lose
// the new contents.
bool flushToDisk = true;
void (*stepHook)(AtomicWriteStep) = nullptr;

void Reached(AtomicWriteStep step) {
    if (stepHook != nullptr) {
        stepHook(step);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from there: if 4096 of
        // 10000 are taken, the next call offers 5904. A signal only causes a retry; any other
        // failure leaves errno for the caller.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "saves/a" gives "saves" and "a" gives ".". "/a" keeps its slash, as an empty folder name
    // would no longer mean the root.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows `path` through its symbolic links to the file they lead to, which need not exist yet
// (a synced save folder whose link points at a file not written yet). False for a loop.
bool ResolveLinks(const std::string& path, std::string& target) {
    // Links that lead back to each other never reach a plain file, so the count ends the search.
    constexpr int MaxLinks = 40;
    target = path;
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat info {};
        // Also ends at a name that does not exist, which is how a link to a file not yet written
        // gives its target.
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        // One byte more than the reported length: a result that fills the buffer may have been cut
        // short, and is refused below.
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) {
            return false;
        }
        link.resize(static_cast<size_t>(length));
        // A relative link counts from the folder holding it: "saves/a" pointing to "../b" becomes
        // "saves/../b".
        target = link.front() == '/' ? link : JoinPath(FolderOf(target), link);
    }
    return false;
}

}  // namespace

// An empty file gives an empty string; nullopt means it could not be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(contents).str();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* whatIsWrong) {
    const auto fail = [&](const std::string& action, const std::string& reason) {
        Log::Error(action + ": " + reason);
        if (whatIsWrong != nullptr) {
            *whatIsWrong = reason;
        }
        return false;
    };
    std::string target;
    if (!ResolveLinks(path, target)) {
        return fail("Could not write " + path, "its symbolic links lead nowhere");
    }
    struct stat existing {};
    // A missing target is fine. Anything but a regular file is refused, as the rename could put a
    // plain file in place of a device or pipe.
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return fail("Refused to replace " + target, "it is not a regular file");
    }
    // The temporary file goes in the target's own folder because a rename cannot cross
    // filesystems.
    const std::string folder = FolderOf(target);
    // A fresh name made exclusively: nothing planted beside the file can take the bytes.
    std::string temporary = JoinPath(folder, "." + NameOf(target) + ".XXXXXX");
    // Replaces the X's in place, so `temporary` holds the real name for the rename or the
    // clean-up.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail("Could not write a temporary file in " + folder, std::strerror(errno));
    }
    Reached(AtomicWriteStep::TemporaryCreated);
    // mkostemp makes the file for its owner alone; this lets others read it.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes);
    if (ok) {
        Reached(AtomicWriteStep::TemporaryWritten);
        ok = !flushToDisk || ::fsync(fd) == 0;
    }
    if (ok) {
        Reached(AtomicWriteStep::TemporaryFlushed);
    }
    // Saved at once, since the close and unlink below may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail("Could not write " + target, std::strerror(writeError));
    }
    // Until this succeeds the old file is untouched, so a failure only has the temporary one to
    // remove.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fail("Could not replace " + target, std::strerror(renameError));
    }
    Reached(AtomicWriteStep::Renamed);
    if (!flushToDisk) {
        return true;
    }
    // The rename itself reaches the disk once the folder is flushed.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or flush the folder does not fail the
    // write.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    Reached(AtomicWriteStep::FolderFlushed);
    return true;
}

void SetAtomicWritesFlushToDisk(bool flush) {
    flushToDisk = flush;
}

void SetAtomicWriteStepHook(void (*hook)(AtomicWriteStep)) {
    stepHook = hook;
}

// An empty folder adds no slash, so the name stays relative instead of moving to the root.
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

}  // namespace stage
