/*
 * Checks Base64 in both directions: known pairs must encode and decode exactly, malformed text
 * must decode to nullopt, and a long input must survive the round trip.
 */
#include "platform/device/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using stage::Base64;

struct EncodingCase {
    std::string bytes;
    std::string text;
};

// RFC 4648's test vectors, and bytes that give the two symbols.
const EncodingCase EncodingCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff\xbf", "+/+/"},
    {std::string("\0\0", 2), "AAA="},
};

class Base64EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Base64EncodingTest, EncodesAndDecodesBack) {
    EXPECT_EQ(Base64::Encode(GetParam().bytes), GetParam().text);
    EXPECT_EQ(Base64::Decode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64EncodingTest, ::testing::ValuesIn(EncodingCases));

// Decoding is strict: missing, excess or misplaced padding, white space, the symbols of the URL
// alphabet and bytes outside ASCII refuse the whole text.
class Base64MalformedTest : public ::testing::TestWithParam<std::string> {};

TEST_P(Base64MalformedTest, IsRefused) {
    EXPECT_EQ(Base64::Decode(GetParam()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64MalformedTest,
                         ::testing::Values("Zg", "Zg=", "Z===", "====", "=Zg=", "Zg=a", "Zm9v====",
                                           "Zm9v\n", " Zm9v", "Zm9v ", "Zm-v", "Zm_v", "Zm9\xc3"));

TEST(Base64Test, LongInputsCrossTheSlices) {
    // 300001 leaves a remainder of 1 when divided by 3, so the last group is padded and the text
    // has 100001 * 4 = 400004 characters.
    std::string bytes(300001, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7919) % 256);
    }
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

}  // namespace
