/*
 * Runs short sound descriptions through ParseSound and RenderSound and checks the float samples
 * that come out. Most tests go through Render, then judge the result by its length, its peak, its
 * upward zero crossings or single samples picked by time. Timing, looping, pitch and envelope each
 * get sounds simple enough to work out by hand. The last two tests turn to the .sfx files in
 * SKYROPE_SOUND_DIR and hold them to limits on loudness and length.
 */
#include "synth/SoundRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "synth/SoundParser.h"
#include "synth/WavWriter.h"

namespace synth {
namespace {

// A parse error is reported as a non-fatal failure with its line and message, and an empty
// description is returned. The early return matters because std::get would throw on a result that
// holds the error.
SoundDescription ParseOk(std::string_view text) {
    ParseResult result = ParseSound(text);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<SoundDescription>(result);
}

std::vector<float> Render(std::string_view text) {
    return RenderSound(ParseOk(text));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// A periodic wave rises through zero once a cycle, so over one second the count is its frequency.
// Zero counts as below: -0.2, 0, 0.3 is one edge, not two.
int RisingEdges(const std::vector<float>& samples) {
    int edges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        edges += samples[i - 1] <= 0.0f && samples[i] > 0.0f ? 1 : 0;
    }
    return edges;
}

constexpr const char* NoisyDrum = R"(tempo 300
osc noise
freq 9000 -> 2000
lowpass 3000
env attack 0.001 decay 0.05
notes x r x:2
repeat 3
voice
osc square 0.3
notes C5 E5:0.5 G5
)";

// The drum mixes noise, a pitch glide, a filter, repeats and a second voice, so state left over
// from the first render in any of them would show up as different bytes.
TEST(SoundRendererTests, SameDescriptionGivesTheSameBytes) {
    EXPECT_EQ(EncodeWav(Render(NoisyDrum), SampleRate), EncodeWav(Render(NoisyDrum), SampleRate));
}

TEST(SoundRendererTests, NoiseFollowsItsSeed) {
    const std::string base = "osc noise\nfreq 44100\nlength 0.1\n";
    EXPECT_EQ(Render(base + "seed 7\n"), Render(base + "seed 7\n"));
    EXPECT_NE(Render(base + "seed 7\n"), Render(base + "seed 8\n"));
    EXPECT_GT(Peak(Render(base)), 0.2f);
}

struct LengthCase {
    const char* text;
    double seconds;
};

class SoundLengthTests : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SoundLengthTests, LastsUntilItsLastFadeEnds) {
    // Seconds times SampleRate can land just under a whole number, which a plain cast would cut to
    // one sample too few; lround avoids that.
    EXPECT_EQ(Render(GetParam().text).size(),
              static_cast<std::size_t>(std::lround(GetParam().seconds * SampleRate)));
}

// A sound lasts for its start, notes and release: 0.4 + 0.1 + the default 0.02 gives 0.52. Rests
// count even at the end, so one beat and a half-beat rest at tempo 60 last 1.5 s. With "every 0.5"
// the third pass starts at 1.0 and ends at 1.1; without it the passes run back to back. Of several
// voices the longest decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLengthTests,
    ::testing::Values(
        LengthCase{"freq 440\nlength 0.5\nenv release 0.1\n", 0.6},
        LengthCase{"freq 440\nenv attack 0.01 decay 0.2\n", 0.23},  // default release 0.02
        LengthCase{"notes C4 r C4:2\nenv release 0\n", 2.0},        // tempo 120: half a second
        LengthCase{"tempo 60\nnotes C4 r:0.5\nenv release 0\n", 1.5},
        LengthCase{"freq 440\nlength 0.1\nenv release 0\nrepeat 3 every 0.5\n", 1.1},
        LengthCase{"freq 440\nlength 0.1\nenv release 0\nrepeat 3\n", 0.3},
        LengthCase{"freq 440\nlength 0.1\nstart 0.4\n", 0.52},
        LengthCase{"freq 440\nlength 0.1\nvoice\nfreq 220\nlength 0.3\n", 0.32},
        // A loop ends with its patterns; the fade-out is not added.
        LengthCase{"loop\nnotes C4:2\nenv release 0.3\n", 1.0}));

// At the default tempo the rest fills 0 to 0.5 s and the note 0.5 to 1.0 s. Its 0.2 s release
// would run to 1.2 s, so in the loop it sounds over the first 0.2 s instead. The check at 0.05 s
// falls inside that tail, the one at 0.25 s after it.
TEST(SoundRendererTests, LoopWrapsFadeOutOntoItsStart) {
    const std::string tune = "osc square\nnotes r C4\nenv attack 0 release 0.2\n";
    const std::vector<float> once = Render(tune);
    const std::vector<float> looped = Render("loop\n" + tune);
    ASSERT_EQ(looped.size(), static_cast<std::size_t>(SampleRate));
    const std::size_t early = SampleRate / 20;  // inside the opening rest
    EXPECT_EQ(once[early], 0.0f);
    EXPECT_NE(looped[early], 0.0f);
    EXPECT_EQ(looped[SampleRate / 4], 0.0f);  // the fade is over before the rest ends
}

TEST(SoundRendererTests, SteadyLoopJoinsWithoutAJump) {
    const std::vector<float> hum =
        Render("loop\nosc sine\nfreq 441\nlength 1\nenv attack 0 release 0\nvolume 1\n");
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < hum.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(hum[i] - hum[i - 1]));
    }
    // 441 Hz for one second is a whole number of cycles at a constant level, so going from the
    // last sample back to the first is one more ordinary step of the sine. The 1% is room for
    // rounding.
    EXPECT_LE(std::abs(hum.front() - hum.back()), largestStep * 1.01f);
}

TEST(SoundRendererTests, PitchesAndHitsPlayAtTheirFrequencies) {
    EXPECT_EQ(RisingEdges(Render("tempo 60\nosc square\nnotes A4\nenv release 0\n")), 440);
    EXPECT_EQ(RisingEdges(Render("osc saw\nfreq 441\nlength 1\nenv release 0\n")), 441);
    EXPECT_EQ(RisingEdges(Render("tempo 60\nosc triangle\nfreq 300\nnotes x r\n"
                                 "env release 0\n")),
              300);
    // A glide from 200 to 400 Hz over the second crosses more cycles than 200, fewer than 400.
    const int glided = RisingEdges(Render("osc sine\nfreq 200 -> 400\nlength 1\n"));
    // A straight glide makes about 300 cycles and an exponential one about 289, so the bounds
    // accept either and rule out a pitch stuck at one end.
    EXPECT_GT(glided, 250);
    EXPECT_LT(glided, 350);
}

TEST(SoundRendererTests, EnvelopeShapesTheLevel) {
    // An unfiltered square wave is +-level, so each sample shows the envelope directly.
    const std::vector<float> samples = Render(
        "osc square\nfreq 441\nlength 1\nenv attack 0.1 decay 0.1 sustain 0.5 release 0.2\n"
        "volume 1\n");
    const auto at = [&](double seconds) {
        return std::abs(samples[static_cast<std::size_t>(seconds * SampleRate)]);
    };
    // The attack ends at 0.1 s, the decay reaches 0.5 at 0.2 s, and the release runs from 1.0 to
    // 1.2 s. Halfway through it, half of 0.5 is left, hence 0.25.
    EXPECT_NEAR(at(0.05), 0.5f, 0.01f);  // halfway up the attack
    EXPECT_NEAR(at(0.1), 1.0f, 0.01f);   // full level
    EXPECT_NEAR(at(0.5), 0.5f, 0.001f);  // sustained
    EXPECT_NEAR(at(1.1), 0.25f, 0.01f);  // halfway through the release
    EXPECT_LT(at(1.199), 0.01f);
}

// The sounds the game's objects and managers play; the build makes each from its description.
const char* const GameSounds[] = {
    "dude_enter",     "dude_exit",     "dude_death_1", "dude_death_2",   "dude_death_3",
    "arrow_shot",     "arrow_hit",     "laser_hum",    "laser_zap",      "fence_zap",
    "mine_explosion", "landmine_tick", "coin_pickup",  "powerup_pickup", "key_activate",
    "lock_open",      "button_click",  "popup_open",   "star_chest",     "chest_open",
    "level_complete", "level_failed",  "music_loop",
};

TEST(ShippedSoundTests, EverySoundTheGameNeedsIsDescribed) {
    for (const char* name : GameSounds) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SKYROPE_SOUND_DIR) /
                                            (std::string(name) + ".sfx")))
            << name;
    }
}

TEST(ShippedSoundTests, EveryDescriptionRendersAnAudibleUnclippedSound) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKYROPE_SOUND_DIR)) {
        if (entry.path().extension() != ".sfx") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const SoundDescription sound = ParseOk(text.str());
        const std::vector<float> samples = RenderSound(sound);
        const double seconds = double(samples.size()) / SampleRate;
        EXPECT_GT(Peak(samples), 0.2f);
        EXPECT_LE(Peak(samples), 1.0f);
        if (entry.path().stem() == "music_loop") {
            EXPECT_TRUE(sound.loop);
            EXPECT_GE(seconds, 16.0);
            EXPECT_LE(seconds, 30.0);
        } else {
            EXPECT_LE(seconds, 3.0);
        }
        ++checked;
    }
    // Without this count, a folder with no .sfx files would pass with nothing checked. Files
    // beyond the listed names are allowed.
    EXPECT_GE(checked, int(std::size(GameSounds)));
}

}  // namespace
}  // namespace synth
