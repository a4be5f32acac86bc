#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace synth {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How loud one note is over its life: rise, fall to the sustain level, hold while the note
// lasts, then fade out after it.
struct Envelope {
    double attack = 0.005;  // seconds from silence to full level
    double decay = 0.0;     // seconds from full level down to `sustain`
    double sustain = 1.0;   // level held until the note ends
    double release = 0.02;  // seconds from the note's end to silence
};

enum class NoteKind {
    Pitch,  // plays at its own frequency
    Hit,    // plays at the voice's `freq`, glide included (drums, zaps)
    Rest,
};

struct Note {
    NoteKind kind = NoteKind::Rest;
    double frequency = 0.0;  // Hz, for Pitch
    double beats = 1.0;      // length on the sound's tempo
};

// One layer of a sound: an oscillator playing either one tone of `length` seconds or a
// sequence of notes, the whole of it repeated `repeatCount` times.
struct Voice {
    int line = 0;  // where the voice begins in its file, for messages
    Waveform waveform = Waveform::Sine;
    double duty = 0.5;            // share of a square cycle spent high
    double startFrequency = 0.0;  // Hz; 0 while no `freq` is given
    double endFrequency = 0.0;    // Hz reached after `glide`
    std::optional<double> glide;  // seconds from start to end frequency; none: the note
    std::vector<Note> notes;      // empty: one tone at `freq` for `length`
    Envelope envelope;
    double volume = 0.5;
    double start = 0.0;   // seconds from the sound's start
    double length = 0.0;  // seconds, for a voice without notes
    int repeatCount = 1;
    std::optional<double> repeatEvery;  // seconds between repeats; none: back to back
    double lowpass = 0.0;               // cut-off in Hz; 0 leaves the voice unfiltered
    std::uint32_t seed = 1;             // start of the noise generator

    double PatternSeconds(double tempo) const;             // one play, without the fade-out
    double EndSeconds(double tempo, bool withTail) const;  // last repeat's end
};

struct SoundDescription {
    double tempo = 120.0;  // beats a minute for every voice's notes
    bool loop = false;     // the sound repeats: it ends with its patterns, tails wrap around
    std::vector<Voice> voices;

    double Seconds() const;
};

}  // namespace synth
