/*
 * Checks the closest point on a segment, which is held between its two ends, and on an endless
 * line, which is not.
 */
#include "rope/MorMath.h"

#include <gtest/gtest.h>

#include <cmath>

using stage::Vector3;

namespace {

struct SegmentCase {
    const char* name;
    Vector3 point;
    Vector3 expected;
};

// The segment from (0, 0) to (2, 0).
const SegmentCase kSegmentCases[] = {
    {"projection strictly inside", {0.5f, 1.0f}, {0.5f, 0.0f}},
    {"projection exactly on the first end", {0.0f, 3.0f}, {0.0f, 0.0f}},
    {"projection exactly on the second end", {2.0f, -1.0f}, {2.0f, 0.0f}},
    {"beyond the first end", {-1.0f, 0.5f}, {0.0f, 0.0f}},
    {"beyond the second end", {5.0f, 0.0f}, {2.0f, 0.0f}},
};

TEST(MorMathTests, ClosestPointOnSegment) {
    for (const SegmentCase& c : kSegmentCases) {
        const Vector3 result =
            MorMath::GetClosestPointOnLineSegment(c.point, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
        EXPECT_TRUE(result.Equals(c.expected)) << c.name;
    }
}

// Both ends are equally near here, and Equals could not tell which was returned, so the sign bit
// of x shows that it was the second.
TEST(MorMathTests, ZeroLengthSegmentTiesToSecondEnd) {
    // +0 and -0 are the same point but tell the two ends apart.
    const Vector3 result = MorMath::GetClosestPointOnLineSegment(
        {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::signbit(result.x));
}

// Along (1, 1) the projection is (3 + 4) / 2 = 3.5 times the direction, well past the second
// point, so nothing is clamped.
TEST(MorMathTests, ClosestPointOnLineIsTheProjection) {
    const Vector3 result =
        MorMath::GetClosestPointOnLine({3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(result.Equals({3.5f, 3.5f, 0.0f}));
}

}  // namespace
