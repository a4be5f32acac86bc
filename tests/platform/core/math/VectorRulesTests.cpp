/*
 * Pins down the numeric edge rules of the vector, quaternion and float helpers: where small values
 * count as zero, which way angles turn and which range they fall in. The tests are independent and
 * mostly walk a table of inputs with expected results, using tolerances where float rounding
 * matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace {

using stage::Mathf;
using stage::Quaternion;
using stage::Vector2;
using stage::Vector3;

TEST(VectorRules, NormalisingAtOrBelowOneHundredThousandthGivesZero) {
    struct Case {
        Vector2 v;
        Vector2 expected;
    };
    // The limit applies to the length and not to the components: 0.8e-5 on both axes has length
    // 1.13e-5, just above it, and so normalises to a unit vector.
    const Case cases[] = {
        {{1e-5f, 0}, {0, 0}},
        {{0.6e-5f, 0.6e-5f}, {0, 0}},  // length 0.85e-5
        {{0.8e-5f, 0.8e-5f}, {0.7071068f, 0.7071068f}},
        {{3, 4}, {0.6f, 0.8f}},
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 n = c.v.normalized();
        EXPECT_NEAR(n.x, c.expected.x, 1e-4) << c.v.x;
        EXPECT_NEAR(n.y, c.expected.y, 1e-4) << c.v.y;
    }
    EXPECT_TRUE(Vector3(1e-5f, 0, 0).normalized().Equals(Vector3::zero()));
}

TEST(VectorRules, SignedAnglesAreCounterClockwiseAndZeroForTinyVectors) {
    struct Case {
        Vector2 from;
        Vector2 to;
        float degrees;
    };
    // The vector of length 1e-16 is at right angles to its partner, yet gives 0 because it is too
    // short to have a direction.
    const Case cases[] = {
        {{0, 1}, {-1, 0}, 90}, {{0, 1}, {1, 0}, -90},    {{0, 1}, {0, -1}, 180},
        {{0, 1}, {0, 1}, 0},   {{1e-16f, 0}, {0, 1}, 0}, {{0, 1}, {1, 1}, -45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
    }
}

TEST(VectorRules, ApproximatelyUsesAMillionthOfTheLargerValue) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // At 1000 the tolerance is 0.001, so a difference of 0.0009 passes. Around zero a millionth of
    // the value vanishes, and a fixed floor of eight times the smallest float takes over, itself
    // excluded.
    const Case cases[] = {
        {1.0f, 1.0000005f, true}, {1.0f, 1.000002f, false}, {1000.0f, 1000.0009f, true},
        {0.0f, tiny * 7, true},   {0.0f, tiny * 8, false},  {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(VectorRules, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},   {0, 0, 90},   {0, 0, -90},
                             {0, 180, 0}, {30, 45, 60}, {0, 0, 359.5f}};
    for (const Vector3& angles : cases) {
        const Vector3 back = Quaternion::Euler(angles).eulerAngles();
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // Compares rotations and not the three angles, since different angles can describe the
        // same rotation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(angles)), 0.01f);
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3);
}

TEST(VectorRules, RotationsTurnVectorsCounterClockwiseAboutZ) {
    const Vector3 turned = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
    EXPECT_EQ(turned, Vector3(0, 1, 0));
    const Quaternion halfway =
        Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 45);
    EXPECT_NEAR(halfway.eulerAngles().z, 45.0f, 1e-3);
}

}  // namespace
