#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stage {

// Standard Base64 (RFC 4648 alphabet, '=' fill characters kept).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The bytes of a well-formed text: a multiple of four characters of the alphabet, with at
    // most two '=' at the very end. Anything else (line breaks, spaces, the URL-safe alphabet,
    // missing fill) gives nullopt.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace stage
