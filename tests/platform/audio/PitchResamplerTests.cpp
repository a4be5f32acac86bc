/*
 * Feeds small hand-computed tables and one buffer of 44100 samples to ResampleForPitch, and
 * compares the whole output or its length.
 */
#include "platform/audio/PitchResampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ResampleCase {
    const char* name;
    std::vector<int16_t> samples;
    int channels;
    float pitch;
    std::vector<int16_t> expected;
};

const ResampleCase ResampleCases[] = {
    {"UnitPitchKeepsEverything", {0, 10, 20, 30}, 1, 1.0f, {0, 10, 20, 30}},
    {"DoublePitchTakesEveryOther", {0, 10, 20, 30, 40}, 1, 2.0f, {0, 20, 40}},
    {"HalfPitchInterpolates", {0, 10, 20}, 1, 0.5f, {0, 5, 10, 15, 20}},
    {"StereoChannelsStayApart", {0, 100, 10, 200}, 2, 0.5f, {0, 100, 5, 150, 10, 200}},
    {"NegativeValuesRound", {-10, -21}, 1, 0.5f, {-10, -16, -21}},
    {"Empty", {}, 1, 1.3f, {}},
};

class PitchResamplerTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(PitchResamplerTest, ResamplesLikeATapeAtThatSpeed) {
    const ResampleCase& c = GetParam();
    EXPECT_EQ(stage::ResampleForPitch(c.samples, c.channels, c.pitch), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchResamplerTest, ::testing::ValuesIn(ResampleCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The counts fit floor((44100 - 1) / pitch) + 1: 44099 / 1.25 = 35279.2 gives 35280, and 44099 /
// 0.8 = 55123.75 gives 55124, not 55125.
TEST(PitchResamplerLengthTest, LengthShrinksByThePitch) {
    const std::vector<int16_t> second(44100, 0);
    EXPECT_EQ(stage::ResampleForPitch(second, 1, 1.25f).size(), 35280u);
    EXPECT_EQ(stage::ResampleForPitch(second, 1, 0.8f).size(), 55124u);
}

}  // namespace
