#include "platform/device/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace stage {
namespace {

// EVP's block functions take int lengths: work through long inputs in slices.
constexpr size_t SliceGroups = 16 * 1024;  // groups of 3 bytes (4 characters) per call

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::string slice(SliceGroups * 4 + 1, '\0');
    for (size_t at = 0; at < bytes.size(); at += SliceGroups * 3) {
        const size_t count = std::min(SliceGroups * 3, bytes.size() - at);
        const int written = EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(slice.data()),
            reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(count));
        text.append(slice.data(), static_cast<size_t>(written));
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock skips surrounding spaces and keeps the fill as zero bytes: check the text
    // here and drop the fill's bytes after.
    size_t fill = 0;
    if (!text.empty() && text.back() == '=') {
        fill = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::string_view body = text.substr(0, text.size() - fill);
    if (!std::all_of(body.begin(), body.end(), IsAlphabet)) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::string slice(SliceGroups * 3, '\0');
    for (size_t at = 0; at < text.size(); at += SliceGroups * 4) {
        const size_t count = std::min(SliceGroups * 4, text.size() - at);
        const int written = EVP_DecodeBlock(
            reinterpret_cast<unsigned char*>(slice.data()),
            reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(count));
        if (written < 0) {
            return std::nullopt;
        }
        bytes.append(slice.data(), static_cast<size_t>(written));
    }
    bytes.resize(bytes.size() - fill);
    return bytes;
}

}  // namespace stage
