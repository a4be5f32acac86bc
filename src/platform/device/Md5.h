#pragma once

#include <string>
#include <string_view>

namespace stage {

class Md5 {
public:
    // The MD5 digest of the bytes as 32 upper-case hexadecimal digits ("hello" gives
    // "5D41402ABC4B2A76B9719D911017C592"); empty if the crypto library refuses MD5, so it
    // never matches a digest.
    static std::string HexUpper(std::string_view bytes);
};

}  // namespace stage
