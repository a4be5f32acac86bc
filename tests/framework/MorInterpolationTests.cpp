/*
 * Checks blending between a start and an end value along an easing curve, for floats and for
 * vectors of two and three components. Time may run forwards, backwards or back and forth. The
 * ping-pong tests take their expected values from the forward and reverse calls, which are checked
 * against plain numbers first.
 */
#include "framework/MorInterpolation.h"

#include <gtest/gtest.h>

#include "framework/MorInterpolationV2.h"
#include "framework/MorInterpolationV3.h"

namespace {

using Morva::MorEasing;
using Morva::MorInterpolation;

MorInterpolation Squared() {
    return MorInterpolation(10.0f, 20.0f, MorEasing::SmoothStart2);
}

TEST(MorInterpolation, ForwardsBackwardsAndUnclamped) {
    const MorInterpolation blend = Squared();
    // Half squared is 0.25, so 10 + 10 * 0.25 gives 12.5; in reverse the same eased quarter comes
    // off the end, 20 - 2.5.
    EXPECT_EQ(blend.Interpolate(0.5f), 12.5f);
    EXPECT_EQ(blend.InterpolateReverse(0.5f), 17.5f);
    const MorInterpolation linear(10.0f, 20.0f, MorEasing::Linear);
    EXPECT_EQ(linear.Interpolate(1.5f), 25.0f);
}

TEST(MorInterpolation, PingPongFoldsFreeRunningTime) {
    const MorInterpolation blend = Squared();
    // The whole part of the time picks the direction and the fraction the position. Rounding goes
    // down, so -0.75 falls in leg -1, a reverse one, at 0.25.
    const struct {
        float time;
        float value;
    } cases[] = {
        {0.25f, blend.Interpolate(0.25f)},
        {1.25f, blend.InterpolateReverse(0.25f)},
        {2.25f, blend.Interpolate(0.25f)},
        {3.75f, blend.InterpolateReverse(0.75f)},
        {1.0f, blend.end},  // an odd whole time is the peak
        {3.0f, blend.end},
        {0.0f, blend.start},
        {2.0f, blend.Interpolate(0.0f)},
        {-0.75f, blend.InterpolateReverse(0.25f)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blend.InterpolatePingPong(c.time), c.value) << c.time;
    }
}

TEST(MorInterpolation, PingPongByLoopCounter) {
    const MorInterpolation blend = Squared();
    for (int loop : {0, 2, 4}) {
        EXPECT_EQ(blend.InterpolatePingPong(0.3f, loop), blend.Interpolate(0.3f)) << loop;
    }
    // -1 counts as odd too, although -1 % 2 is -1 in C++.
    for (int loop : {1, 3, -1}) {
        EXPECT_EQ(blend.InterpolatePingPong(0.3f, loop), blend.InterpolateReverse(0.3f)) << loop;
    }
}

TEST(MorInterpolation, VectorsBlendPerComponent) {
    const Morva::MorInterpolationV2 flat({0, 10}, {4, 2}, MorEasing::SmoothStart2);
    EXPECT_TRUE(flat.Interpolate(0.5f).Equals({1, 8}));
    // 1.5 is halfway along the way back: 4 - 4 * 0.25 is 3 and 2 + 8 * 0.25 is 4.
    EXPECT_TRUE(flat.InterpolatePingPong(1.5f).Equals({3, 4}));
    const Morva::MorInterpolationV3 deep({0, 0, -4}, {8, -8, 4}, MorEasing::Linear);
    EXPECT_TRUE(deep.Interpolate(0.25f).Equals({2, -2, -2}));
    EXPECT_TRUE(deep.InterpolateReverse(0.25f).Equals({6, -6, 2}));
}

}  // namespace
