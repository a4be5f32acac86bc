/*
 * Checks the sums, scaling, text and hash of a two-part integer index, along with the fixed
 * numbers behind a three-valued enum.
 */
#include "framework/MorIndex.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "framework/MorTrilean.h"

namespace {

using Morva::MorIndex;

TEST(MorIndex, ArithmeticAndText) {
    EXPECT_EQ(MorIndex(3, -2).ToString(), "RC: 3,-2");
    EXPECT_EQ(MorIndex(1, 2) + MorIndex(3, 4), MorIndex(4, 6));
    EXPECT_EQ(MorIndex(1, 2) - MorIndex(3, 4), MorIndex(-2, -2));
    EXPECT_EQ(2 * MorIndex(1, -1), MorIndex(2, -2));
    EXPECT_EQ(MorIndex(1, -1) * 3, MorIndex(3, -3));
    EXPECT_NE(MorIndex(1, 2), MorIndex(2, 1));
}

TEST(MorIndex, HashIsXTimes397XorYIn32Bits) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // 3 * 397 is 1191, and XOR with -2 flips all its bits but the lowest, which gives -1191.
    EXPECT_EQ(MorIndex(3, -2).GetHashCode(), -1191);
    // Max * 397 leaves 2^31 - 397 in the low 32 bits, still a positive number.
    EXPECT_EQ(MorIndex(Max, 0).GetHashCode(), 2147483251);  // wraps, as 32-bit arithmetic does
    EXPECT_EQ(MorIndex(Max, 0) + MorIndex(1, 0),
              MorIndex(std::numeric_limits<std::int32_t>::min(), 0));
    // Equal indices collapse into one entry, while (2, 1) stays apart from (1, 2).
    std::unordered_set<MorIndex> seen{MorIndex(1, 2), MorIndex(1, 2), MorIndex(2, 1)};
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MorTrilean, ValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Morva::MorTrilean::True), 1);
    EXPECT_EQ(static_cast<int>(Morva::MorTrilean::False), -1);
    EXPECT_EQ(static_cast<int>(Morva::MorTrilean::None), 0);
}

}  // namespace
