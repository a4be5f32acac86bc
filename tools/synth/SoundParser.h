#pragma once

// The sound description language: one sound per `.sfx` file, one command per line.
//
//   # A coin: two quick square-wave notes.
//   osc square 0.25           waveform: sine, square [duty 0..1], triangle, saw, noise
//   tempo 1000                beats a minute for notes (whole sound, default 120)
//   notes B5 E6:4             note names C0..B8 with # or b, `r` rest, `x` hit at `freq`;
//                             `:N` holds N beats (default 1), then the note fades for
//                             its release; notes lines add up
//   env attack 0.002 decay 0.2
//   volume 0.4
//
//   voice                     starts another layer, mixed with the ones before
//   osc noise
//   freq 3000 -> 300 over 0.1 Hz; `->` glides (over the note unless `over` seconds)
//   length 0.15               seconds of a tone without notes (default: env attack + decay)
//   lowpass 2000              one-pole filter cut-off, Hz
//   repeat 3 every 0.05       plays the voice 3 times, 0.05 s apart (default back to back)
//   start 0.1                 seconds of silence before the voice
//   seed 7                    noise generator start (default 1): same seed, same noise
//
// Commands until the first `voice` line describe the first layer. Each layer needs `freq` or
// `notes`; for noise, `freq` is how often the noise takes a new value (44100 is white noise).
// `env` takes any of attack, decay, sustain (level 0..1) and release, in seconds; the defaults
// are attack 0.005, decay 0, sustain 1, release 0.02, and a decay given without a sustain
// falls to silence. `volume` defaults to 0.5. `loop` (whole sound) makes the sound end exactly
// where its patterns end and wraps the fade-outs onto its start, so it repeats seamlessly.
// A word starting with `#` begins a comment. A command may appear once per layer, except
// `notes`.

#include <string>
#include <string_view>
#include <variant>

#include "synth/SoundDescription.h"

namespace synth {

// Longest sound a description may make; longer is taken as a typing slip.
constexpr double MaxSoundSeconds = 60.0;

struct ParseError {
    int line = 0;         // 1-based line of the offending command
    std::string message;  // what is wrong, in the language's terms
};

using ParseResult = std::variant<SoundDescription, ParseError>;

ParseResult ParseSound(std::string_view text);

}  // namespace synth
