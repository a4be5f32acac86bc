/*
 * Compares MD5 digests of fixed texts with their known values, written as upper-case hexadecimal.
 */
#include "platform/device/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DigestCase {
    // A std::string and not a C string, because one case contains a zero byte that would otherwise
    // cut it short.
    std::string text;
    std::string digest;
};

const DigestCase DigestCases[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"hello", "5D41402ABC4B2A76B9719D911017C592"},
    {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    {std::string("a\0b\xff", 4), "0DD4DF5B5BE53B9566C53387EC9A7BAC"},  // every byte counts
};

class Md5Test : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5Test, DigestIsUpperCaseHex) {
    EXPECT_EQ(stage::Md5::HexUpper(GetParam().text), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Cases, Md5Test, ::testing::ValuesIn(DigestCases));

}  // namespace
