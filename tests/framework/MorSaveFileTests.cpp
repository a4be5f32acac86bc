/*
 * Wraps texts of chosen lengths into the save format and unwraps them again, comparing whole byte
 * strings.
 */
#include "framework/MorSaveFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Morva::MorSaveFile;

TEST(MorSaveFile, LengthTakesSevenBitsPerByteLowestFirst) {
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    const std::string header(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x06\x01\x00\x00\x00",
        22);
    // The lengths sit on both sides of a prefix growing by a byte. 128 has seven low zero bits,
    // sent as 0x80 with the continue bit set, and then 1.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string(1, '\0')}, {1, "\x01"},         {127, "\x7F"},
        {128, "\x80\x01"},         {16383, "\xFF\x7F"}, {16384, "\x80\x80\x01"},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const std::string bytes = MorSaveFile::Wrap(text);
        EXPECT_EQ(bytes, header + c.prefix + text + "\x0B") << c.length;
        std::string whatIsWrong;
        EXPECT_EQ(MorSaveFile::Unwrap(bytes, whatIsWrong), text) << c.length << whatIsWrong;
    }
}

}  // namespace
