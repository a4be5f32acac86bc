#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/MorCache.h"

namespace Morva {

// The bytes of the save file: a fixed binary envelope of records (a serialization header, one
// string object, a message end) around the store's JSON text.
class MorSaveFile {
public:
    static std::string Wrap(std::string_view text);
    // The text inside the envelope; nullopt, with the reason in `whatIsWrong`, when the bytes are
    // not exactly that envelope (another header, a cut-off text, a missing end, bytes after it).
    static std::optional<std::string_view> Unwrap(std::string_view bytes, std::string& whatIsWrong);

    // The whole file of a store, and a store read back from a whole file.
    static std::string Write(const MorCache& cache);
    static std::optional<MorCache> Read(std::string_view bytes, std::string& whatIsWrong);
};

}  // namespace Morva
