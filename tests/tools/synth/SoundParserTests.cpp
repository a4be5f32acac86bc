/*
 * Tests the parser of the sound description language, from text to either a description or an
 * error with a line. One long text covers the commands and their defaults, a table of note names
 * covers the pitches, and a table of faulty texts covers the refusals. Nothing is rendered to
 * audio; only the parsed values are compared.
 */
#include "synth/SoundParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace synth {
namespace {

// Reports a parse error as a test failure with its line and message, then returns an empty
// description. That has no voices, so callers check the voice count with ASSERT before they index.
SoundDescription ParseOk(std::string_view text) {
    ParseResult result = ParseSound(text);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<SoundDescription>(result);
}

// The text opens its first voice without a `voice` command: `osc` on the third line does it, while
// the comment and `tempo` before it belong to no voice. The `voice` on the ninth line starts the
// second one. In its `env`, sustain comes before decay, which shows that the pairs may come in any
// order.
TEST(SoundParserTests, ReadsVoicesAndWholeSoundSettings) {
    const SoundDescription sound = ParseOk(R"(# a test sound
tempo 90   # whole sound, even from inside a voice
osc square 0.25
freq 440 -> 880 over 0.1
env attack 0.01 decay 0.2
volume 0.3
repeat 3 every 0.25

voice
osc noise
freq 8000
notes x r:2 F#4:0.5 Bb3 A4
lowpass 1200
start 0.5
seed 42
env attack 0 sustain 0.6 decay 0.1 release 0.3
loop
)");
    EXPECT_DOUBLE_EQ(sound.tempo, 90.0);
    EXPECT_TRUE(sound.loop);
    ASSERT_EQ(sound.voices.size(), 2u);

    const Voice& tone = sound.voices[0];
    EXPECT_EQ(tone.line, 3);
    EXPECT_EQ(tone.waveform, Waveform::Square);
    EXPECT_DOUBLE_EQ(tone.duty, 0.25);
    EXPECT_DOUBLE_EQ(tone.startFrequency, 440.0);
    EXPECT_DOUBLE_EQ(tone.endFrequency, 880.0);
    EXPECT_EQ(tone.glide, 0.1);
    EXPECT_DOUBLE_EQ(tone.envelope.attack, 0.01);
    EXPECT_DOUBLE_EQ(tone.envelope.decay, 0.2);
    EXPECT_DOUBLE_EQ(tone.envelope.sustain, 0.0);  // a decay without a sustain falls to silence
    // The text gives no release, so this is the default; it is not part of the 0.21 s length,
    // which is 0.01 + 0.2.
    EXPECT_DOUBLE_EQ(tone.envelope.release, 0.02);
    EXPECT_DOUBLE_EQ(tone.length, 0.21);  // attack + decay when no length is given
    EXPECT_DOUBLE_EQ(tone.volume, 0.3);
    EXPECT_EQ(tone.repeatCount, 3);
    EXPECT_EQ(tone.repeatEvery, 0.25);

    const Voice& drum = sound.voices[1];
    EXPECT_EQ(drum.line, 9);
    EXPECT_EQ(drum.waveform, Waveform::Noise);
    // A `freq` with a single value leaves the glide unset rather than zero.
    EXPECT_FALSE(drum.glide.has_value());
    EXPECT_DOUBLE_EQ(drum.envelope.sustain, 0.6);
    EXPECT_DOUBLE_EQ(drum.lowpass, 1200.0);
    EXPECT_DOUBLE_EQ(drum.start, 0.5);
    EXPECT_EQ(drum.seed, 42u);
    ASSERT_EQ(drum.notes.size(), 5u);
    // An `x` is a hit without a pitch of its own; it relies on the voice's `freq`, here 8000.
    EXPECT_EQ(drum.notes[0].kind, NoteKind::Hit);
    EXPECT_EQ(drum.notes[1].kind, NoteKind::Rest);
    EXPECT_DOUBLE_EQ(drum.notes[1].beats, 2.0);
    EXPECT_EQ(drum.notes[2].kind, NoteKind::Pitch);
    EXPECT_DOUBLE_EQ(drum.notes[2].beats, 0.5);
    // A note without a colon lasts one beat, so the pattern has 1 + 2 + 0.5 + 1 + 1 = 5.5 beats,
    // about 3.67 s at 90 beats a minute.
    EXPECT_DOUBLE_EQ(drum.PatternSeconds(sound.tempo), 5.5 * 60.0 / 90.0);
}

struct NoteCase {
    const char* name;
    double frequency;
};

class NoteNameTests : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteNameTests, NamesGiveEqualTemperedPitches) {
    const SoundDescription sound = ParseOk(std::string("notes ") + GetParam().name);
    ASSERT_EQ(sound.voices.size(), 1u);
    // The expected values are rounded to three decimals, hence the tolerance.
    EXPECT_NEAR(sound.voices[0].notes[0].frequency, GetParam().frequency, 0.001);
}

// Each semitone is a factor of 2^(1/12) from A4 = 440. A0 is four octaves down, 440 / 16 = 27.5;
// C#5 is four semitones up, 554.365. Cb4 is the case to watch: the octave number belongs to the
// letter, so the flat of C4 is the pitch of B3, 246.942, and not one an octave higher.
INSTANTIATE_TEST_SUITE_P(Names, NoteNameTests,
                         ::testing::Values(NoteCase{"A4", 440.0}, NoteCase{"A0", 27.5},
                                           NoteCase{"C4", 261.626}, NoteCase{"C#5", 554.365},
                                           NoteCase{"Bb3", 233.082}, NoteCase{"Cb4", 246.942},
                                           NoteCase{"B8", 7902.133}));

struct MalformedCase {
    const char* text;
    int line;
    const char* message;  // part of the message
};

// GoogleTest finds this by its name and uses it to show the parameter as a quoted string with its
// line breaks escaped.
void PrintTo(const MalformedCase& malformed, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(malformed.text));
}

class MalformedDescriptionTests : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDescriptionTests, IsRefusedWithItsLine) {
    const ParseResult result = ParseSound(GetParam().text);
    const auto* error = std::get_if<ParseError>(&result);
    // Stops here when the text was accepted, because the checks below read through the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, GetParam().line) << error->message;
    EXPECT_THAT(error->message, ::testing::HasSubstr(GetParam().message));
}

// The line is that of the faulty command where one can be blamed. A second `tempo` is refused even
// in another voice, since it is set for the whole sound. `notes C4 x` stands on the fourth line,
// but the missing `freq` is reported on the third, where its voice starts. A length of 30 s played
// 3 times makes 90 s, over the limit of 60. The last case has \r\n endings: `440` must still read
// as a number and each ending must count as one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescriptionTests,
    ::testing::Values(
        MalformedCase{"", 1, "describes no sound"},
        MalformedCase{"# nothing but a comment\n\ntempo 100\n", 1, "describes no sound"},
        MalformedCase{"osc sine\nfreq abc\n", 2, "`abc` is not a number"},
        MalformedCase{"freq 440\nlength 1\nbogus 1\n", 3, "unknown command `bogus`"},
        MalformedCase{"osc wobble\n", 1, "unknown waveform `wobble`"},
        MalformedCase{"osc sine 0.3\n", 1, "only a square wave takes a duty"},
        MalformedCase{"freq 440 ->\n", 1, "`freq` expects"},
        MalformedCase{"freq 440 -> 880 in 0.1\n", 1, "`freq` expects"},
        MalformedCase{"freq 0\n", 1, "out of range"},
        MalformedCase{"freq 440\nlength 1\nvolume 2\n", 3, "volume 2 is out of range"},
        MalformedCase{"notes C5 H4\n", 1, "`H4` is not a note"},
        MalformedCase{"notes c5\n", 1, "`c5` is not a note"},
        MalformedCase{"notes C5:0\n", 1, "out of range"},
        MalformedCase{"notes C5:two\n", 1, "`two` is not a number"},
        MalformedCase{"notes\n", 1, "`notes` expects"}, MalformedCase{"env attack\n", 1, "pairs"},
        MalformedCase{"env wobble 1\n", 1, "unknown `env` part `wobble`"},
        MalformedCase{"env decay 0.1 decay 0.2\n", 1, "`decay` is given twice"},
        MalformedCase{"env sustain 1.5\n", 1, "out of range"},
        MalformedCase{"repeat 2.5\n", 1, "whole number"},
        MalformedCase{"repeat 2 each 0.1\n", 1, "`repeat` expects"},
        MalformedCase{"seed -1\n", 1, "out of range"},
        MalformedCase{"seed 1.5\n", 1, "whole number"},
        MalformedCase{"loop now\n", 1, "takes nothing"},
        MalformedCase{"voice 2\n", 1, "takes nothing"},
        MalformedCase{"freq 440\nenv decay 0.1\nfreq 220\n", 3, "`freq` is given twice"},
        MalformedCase{"tempo 100\nnotes C4\nvoice\ntempo 120\n", 4, "`tempo` is given twice"},
        // Faults only seen once the voice is complete point at the voice's first line.
        MalformedCase{"# header\n\nosc sine\nvolume 0.3\n", 3, "makes no sound"},
        MalformedCase{"freq 440\nlength 1\nvoice\nnotes C4 x\n", 3, "has no `freq`"},
        MalformedCase{"freq 440\nlength 0.2\nnotes C5\n", 1, "`length` is for a voice"},
        MalformedCase{"freq 440\n", 1, "no length"},
        MalformedCase{"freq 440\nlength 30\nrepeat 3\n", 1, "runs past 60 seconds"},
        MalformedCase{"osc sine\r\nfreq 440\r\nfreq 2\r\n", 3, "given twice"}));

}  // namespace
}  // namespace synth
