/*
 * Packs a store's JSON into a length-prefixed binary envelope and takes it apart again. Write
 * serializes the store and lets Wrap put header, length, text and end byte around it. Read goes
 * the other way through Unwrap, MorData::FromJson and MorCache::FromData, stopping at the first
 * that fails; all three are handed the same whatIsWrong.
 */
#include "framework/MorSaveFile.h"

#include <cstdint>
#include <limits>

#include "platform/core/Assert.h"

namespace Morva {
namespace {

// Record type 0 (serialization header): root object id 1, header id -1, version 1.0; then
// record type 6 (string object) with object id 1. All integers little-endian.
constexpr char HeaderBytes[] =
    "\x00"
    "\x01\x00\x00\x00"
    "\xFF\xFF\xFF\xFF"
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\x06"
    "\x01\x00\x00\x00";
// The size is given explicitly because the header starts with a zero byte and would otherwise read
// as empty; the - 1 drops the literal's own terminator.
constexpr std::string_view Header{HeaderBytes, sizeof HeaderBytes - 1};
constexpr char MessageEnd = '\x0B';
// Five groups of seven bits make 35, enough for 32 bits; four would stop at 28.
constexpr std::size_t MaxLengthBytes = 5;

// Seven bits per byte, lowest first, the top bit set on every byte but the last.
void AppendLength(std::string& bytes, std::uint32_t length) {
    // 300 becomes AC 02: the low seven bits, 2C, with the top bit set, then 300 >> 7 = 2. A length
    // of 0 skips the loop and is written as one zero byte.
    while (length >= 0x80) {
        bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(length) | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<char>(length));
}

// Reads the length at `position` and moves past it; nullopt when it runs past the end, is longer
// than five bytes or does not fit a non-negative 32-bit length.
std::optional<std::uint32_t> ReadLength(std::string_view bytes, std::size_t& position) {
    // 64 bits wide, because the fifth byte is shifted by 28 and can reach past bit 31; the range
    // check must see those bits.
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < MaxLengthBytes && position < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[position++]);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return std::nullopt;
            }
            return static_cast<std::uint32_t>(length);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string MorSaveFile::Wrap(std::string_view text) {
    STAGE_ASSERT(text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                 "the save text is too long for its length prefix");
    std::string bytes;
    bytes.reserve(Header.size() + MaxLengthBytes + text.size() + 1);
    bytes.append(Header);
    AppendLength(bytes, static_cast<std::uint32_t>(text.size()));
    bytes.append(text);
    bytes.push_back(MessageEnd);
    return bytes;
}

std::optional<std::string_view> MorSaveFile::Unwrap(std::string_view bytes,
                                                    std::string& whatIsWrong) {
    if (bytes.substr(0, Header.size()) != Header) {
        // An empty input also counts as cut off, since any header starts with the empty string.
        const bool cutOff = bytes.size() < Header.size() && Header.starts_with(bytes);
        whatIsWrong =
            cutOff ? "it is cut off inside its header" : "its header is not that of a save file";
        return std::nullopt;
    }
    std::size_t position = Header.size();
    const auto length = ReadLength(bytes, position);
    if (!length) {
        whatIsWrong = "the length of its text is cut off or out of range";
        return std::nullopt;
    }
    // ReadLength never moves position past the end, so this subtraction cannot wrap around.
    if (bytes.size() - position < *length) {
        whatIsWrong = "its text is cut off";
        return std::nullopt;
    }
    // A view into `bytes`, not a copy: the caller must keep that buffer alive while using the
    // result.
    const std::string_view text = bytes.substr(position, *length);
    position += *length;
    if (position == bytes.size()) {
        whatIsWrong = "it is cut off before its end record";
        return std::nullopt;
    }
    if (bytes[position] != MessageEnd || position + 1 != bytes.size()) {
        whatIsWrong = "its text is not followed by exactly the end record";
        return std::nullopt;
    }
    return text;
}

std::string MorSaveFile::Write(const MorCache& cache) {
    return Wrap(cache.Serialize().ToJson());
}

std::optional<MorCache> MorSaveFile::Read(std::string_view bytes, std::string& whatIsWrong) {
    const auto text = Unwrap(bytes, whatIsWrong);
    if (!text) {
        return std::nullopt;
    }
    const auto data = MorData::FromJson(*text, whatIsWrong);
    if (!data) {
        return std::nullopt;
    }
    return MorCache::FromData(*data, whatIsWrong);
}

}  // namespace Morva
