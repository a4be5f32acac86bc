/*
 * Moves an unreadable file to a numbered name in its own folder, first deleting the
 * lowest-numbered copies to make room. The numbers are read back from the folder at each call, so
 * nothing is remembered between calls.
 */
#include "platform/core/DamagedFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// The numbers N of the `<name>.damaged-N` files in `folder`, lowest first.
std::vector<long> KeptNumbers(const fs::path& folder, const std::string& name) {
    const std::string prefix = name + ".damaged-";
    std::vector<long> numbers;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(prefix)) {
            continue;
        }
        const char* first = file.data() + prefix.size();
        const char* last = file.data() + file.size();
        long number = 0;
        // The digits must fill the rest of the name: `save.damaged-3` counts as 3, while
        // `save.damaged-3.bak`, `save.damaged-` and `save.damaged-0` are passed over, and so never
        // deleted.
        const auto [end, result] = std::from_chars(first, last, number);
        if (result == std::errc() && end == last && first != last && number > 0) {
            numbers.push_back(number);
        }
    }
    // A folder is listed in no set order, and the caller takes the front as the oldest and the
    // back as the newest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

std::optional<std::string> KeepDamagedFile(const std::string& path, std::string& error) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    std::vector<long> numbers = KeptNumbers(folder, name);
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    std::error_code failure;
    // Leaves room for the copy about to be made: with 3 to 7 kept, 5 - 0 >= 5 drops 3, 5 - 1 stops
    // the loop, and the file becomes number 8.
    for (size_t i = 0; numbers.size() - i >= static_cast<size_t>(MaxDamagedCopies); ++i) {
        const std::string oldest = path + ".damaged-" + std::to_string(numbers[i]);
        if (fs::remove(oldest, failure)) {
            Log::Warning("Dropped the oldest damaged copy " + oldest + " to keep at most " +
                         std::to_string(MaxDamagedCopies));
        }
    }
    const std::string kept = path + ".damaged-" + std::to_string(next);
    fs::rename(path, kept, failure);
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    return kept;
}

}  // namespace stage
