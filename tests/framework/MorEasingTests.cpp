/*
 * Pins the easing curves to values worked out by hand. One table pairs each enumeration value with
 * its function and its value at 0.5, and several tests walk it to check the numbering, the curve
 * values and the lookup by number. Separate tests cover the ends of ElasticInOut, the joints of
 * the bounce, times outside 0 to 1, and interpolation between values.
 */
#include "framework/MorEasing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Morva::MorEasing;
using Ease = MorEasing::Ease;

// One row of the table; a new curve needs its row at the index equal to its enumeration number.
struct CurveCase {
    Ease ease;
    float (*curve)(float);
    float atHalf;
    bool halfIsExact;  // otherwise within a few units in the last place
};

// Values at 0.5 worked out by hand from each formula.
const CurveCase Curves[] = {
    {Ease::Linear, MorEasing::Linear, 0.5f, true},
    {Ease::SmoothStart2, MorEasing::SmoothStart2, 0.25f, true},
    {Ease::SmoothStart3, MorEasing::SmoothStart3, 0.125f, true},
    {Ease::SmoothStart4, MorEasing::SmoothStart4, 0.0625f, true},
    {Ease::SmoothStart5, MorEasing::SmoothStart5, 0.03125f, true},
    {Ease::SmoothStart6, MorEasing::SmoothStart6, 0.015625f, true},
    {Ease::SmoothStop2, MorEasing::SmoothStop2, 0.75f, true},
    {Ease::SmoothStop3, MorEasing::SmoothStop3, 0.875f, true},
    {Ease::SmoothStop4, MorEasing::SmoothStop4, 0.9375f, true},
    {Ease::SmoothStop5, MorEasing::SmoothStop5, 0.96875f, true},
    {Ease::SmoothStop6, MorEasing::SmoothStop6, 0.984375f, true},
    {Ease::SmoothStart2Stop2, MorEasing::SmoothStart2Stop2, 0.5f, true},  // u = 1: second branch
    {Ease::SmoothStart3Stop3, MorEasing::SmoothStart3Stop3, 0.5f, true},
    {Ease::SmoothStart4Stop4, MorEasing::SmoothStart4Stop4, 0.5f, true},
    {Ease::SmoothStart5Stop5, MorEasing::SmoothStart5Stop5, 0.5f, true},
    {Ease::SmoothStart6Stop6, MorEasing::SmoothStart6Stop6, 0.5f, true},
    {Ease::BounceIn, MorEasing::BounceIn, 0.234375f, false},    // 1 - BounceOut(0.5)
    {Ease::BounceOut, MorEasing::BounceOut, 0.765625f, false},  // 7.5625 / 22^2 + 0.75
    {Ease::BounceInOut, MorEasing::BounceInOut, 0.5f, true},
    {Ease::ElasticIn, MorEasing::ElasticIn, 0.0f, false},    // 2^-5 sin(3 pi)
    {Ease::ElasticOut, MorEasing::ElasticOut, 1.0f, false},  // 2^-5 sin(2 pi) + 1
    {Ease::ElasticInOut, MorEasing::ElasticInOut, 0.5f, true},
};

TEST(MorEasing, EnumerationNumbersAreFixed) {
    // The row index is the expected number, so inserting or swapping values in the enumeration
    // fails here.
    for (std::size_t i = 0; i < std::size(Curves); ++i) {
        EXPECT_EQ(static_cast<std::int32_t>(Curves[i].ease), static_cast<std::int32_t>(i));
    }
}

TEST(MorEasing, EveryCurveAtZeroHalfAndOne) {
    for (const CurveCase& c : Curves) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // This curve does not reach exactly 0 and 1; its ends have their own test below.
        if (c.ease != Ease::ElasticInOut) {
            // The ends are compared without tolerance, so an animation starts and stops exactly on
            // its given values.
            EXPECT_EQ(c.curve(0.0f), 0.0f);
            EXPECT_EQ(c.curve(1.0f), 1.0f);
        }
        if (c.halfIsExact) {
            EXPECT_EQ(c.curve(0.5f), c.atHalf);
        } else {
            // Rounding enters here: the sine of a rounded 3 pi, for one, need not be exactly 0.
            EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-6f);
        }
    }
}

TEST(MorEasing, ElasticInOutMissesItsEndsByTwoToTheMinusEleven) {
    const struct {
        float t;
        float value;
    } ends[] = {{0.0f, -0.00048828125f}, {0.5f, 0.5f}, {1.0f, 1.00048828125f}};
    // The misses mirror each other around the middle: 2^-11 = 0.00048828125 below 0 at the start
    // and the same amount above 1 at the end.
    for (const auto& end : ends) {
        EXPECT_EQ(MorEasing::ElasticInOut(end.t), end.value) << end.t;
    }
}

TEST(MorEasing, BounceParabolasMeetAtTheirBreakpoints) {
    // The first parabola ends at 1 where the second takes over; each later one starts at its
    // floor (d = 0), so a wrong constant shows at once.
    EXPECT_FLOAT_EQ(MorEasing::BounceOut(0.36363637f), 1.0f);
    // The floors rise as 1 - 1/4, 1 - 1/16 and 1 - 1/64, at times 6/11, 9/11 and 21/22.
    EXPECT_EQ(MorEasing::BounceOut(0.54545456f), 0.75f);
    EXPECT_EQ(MorEasing::BounceOut(0.8181818f), 0.9375f);
    EXPECT_EQ(MorEasing::BounceOut(0.95454544f), 0.984375f);
    EXPECT_EQ(MorEasing::BounceOut(1.0f), 1.0f);
}

TEST(MorEasing, TimesOutsideTheUnitGoInUnclamped) {
    EXPECT_EQ(MorEasing::Linear(1.5f), 1.5f);
    // Squaring loses the sign, so -2 gives 4.
    EXPECT_EQ(MorEasing::SmoothStart2(-2.0f), 4.0f);
    // 1 - (1 - 2)^2 = 0: past the end the curve turns back down.
    EXPECT_EQ(MorEasing::SmoothStop2(2.0f), 0.0f);
}

TEST(MorEasing, GetEasingFunctionWrapsTheCurveOfEachNumber) {
    for (const CurveCase& c : Curves) {
        const MorEasing::Function f = MorEasing::GetEasingFunction(c.ease);
        ASSERT_TRUE(f) << static_cast<int>(c.ease);
        // Times away from the middle are needed because many curves share the value 0.5 at 0.5,
        // and a mixed-up lookup could pass there.
        for (float t : {0.1f, 0.3f, 0.7f, 0.95f}) {
            EXPECT_EQ(f(t), c.curve(t)) << static_cast<int>(c.ease) << " at " << t;
        }
    }
    // The table ends at 21, so 22 and -1 are the nearest numbers without a curve; both must give
    // an empty function.
    EXPECT_FALSE(MorEasing::GetEasingFunction(static_cast<Ease>(22)));
    EXPECT_FALSE(MorEasing::GetEasingFunction(static_cast<Ease>(-1)));
}

TEST(MorEasing, InterpolateCallsTheCurveOncePerCall) {
    int calls = 0;
    // Returns the time unchanged, so the results below are plain linear interpolation while the
    // calls are counted.
    const MorEasing::Function counted = [&](float t) {
        ++calls;
        return t;
    };
    // 2 + (4 - 2) x 0.25 = 2.5.
    EXPECT_EQ(MorEasing::Interpolate(2.0f, 4.0f, 0.25f, counted), 2.5f);
    EXPECT_TRUE(MorEasing::Interpolate(stage::Vector2(0, 4), stage::Vector2(2, 0), 0.5f, counted)
                    .Equals(stage::Vector2(1, 2)));
    // A quarter of the way on each axis: 0 to 4 gives 1, 0 to -4 gives -1, and 8 to 0 gives 6.
    EXPECT_TRUE(
        MorEasing::Interpolate(stage::Vector3(0, 0, 8), stage::Vector3(4, -4, 0), 0.25f, counted)
            .Equals(stage::Vector3(1, -1, 6)));
    // One call for each of the three interpolations; easing every component separately would make
    // 1 + 2 + 3 = 6.
    EXPECT_EQ(calls, 3);
}

}  // namespace
