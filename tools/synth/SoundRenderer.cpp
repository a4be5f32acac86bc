#include "synth/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Seeded xorshift: the noise is part of the description, never of the machine or the run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed ^ 0x9E3779B9u) {
        if (state == 0) {
            state = 1;
        }
    }

    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state;
};

struct Tone {
    double start = 0.0;  // seconds
    double gate = 0.0;   // seconds the note is held
    double fromFrequency = 0.0;
    double toFrequency = 0.0;
};

double HeldLevel(const Envelope& envelope, double t) {
    if (t < envelope.attack) {
        return t / envelope.attack;
    }
    const double intoDecay = t - envelope.attack;
    if (intoDecay < envelope.decay) {
        // Falls fast first, then eases into the sustain level, as a struck sound does.
        const double left = 1.0 - intoDecay / envelope.decay;
        return envelope.sustain + (1.0 - envelope.sustain) * left * left;
    }
    return envelope.sustain;
}

double Level(const Envelope& envelope, double gate, double t) {
    if (t < gate) {
        return HeldLevel(envelope, t);
    }
    if (envelope.release <= 0.0) {
        return 0.0;
    }
    return HeldLevel(envelope, gate) * std::max(0.0, 1.0 - (t - gate) / envelope.release);
}

// Pitch glides exponentially, so a sweep moves evenly through the octaves it crosses.
double Frequency(const Tone& tone, double glide, double t) {
    if (t >= glide) {
        return tone.toFrequency;
    }
    if (tone.fromFrequency == tone.toFrequency) {
        return tone.fromFrequency;
    }
    return tone.fromFrequency * std::pow(tone.toFrequency / tone.fromFrequency, t / glide);
}

// Sine, triangle and saw start at zero going up, so a note with no attack starts without a click.
double Wave(const Voice& voice, double phase, double noise) {
    switch (voice.waveform) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square:
            return phase < voice.duty ? 1.0 : -1.0;
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs((phase < 0.75 ? phase + 0.25 : phase - 0.75) - 0.5);
        case Waveform::Saw:
            return 2.0 * (phase < 0.5 ? phase + 0.5 : phase - 0.5) - 1.0;
        case Waveform::Noise:
            return noise;
    }
    return 0.0;
}

// Adds one note into the mix. The phase runs in double precision so that long notes keep their
// pitch; a loop's samples past its end land on its start.
void RenderTone(const Voice& voice, const Tone& tone, bool loop, NoiseSource& noise,
                std::vector<float>& mix) {
    const double glide = voice.glide.value_or(tone.gate);
    const double smoothing =
        voice.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * voice.lowpass / SampleRate)
                            : 1.0;
    // A struck note (sustain 0) is silent once its decay is over, however long it is held.
    const Envelope& envelope = voice.envelope;
    const double struck = envelope.attack + envelope.decay;
    const double audible =
        envelope.sustain == 0.0 && struck < tone.gate ? struck : tone.gate + envelope.release;
    const long first = std::lround(tone.start * SampleRate);
    const long count = std::lround(audible * SampleRate);
    const long frames = static_cast<long>(mix.size());
    double phase = 0.0;
    double held = noise.Next();
    double filtered = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        filtered += smoothing * (Wave(voice, phase, held) - filtered);
        const double value = filtered * Level(envelope, tone.gate, t) * voice.volume;
        phase += Frequency(tone, glide, t) / SampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Next();
        }
        long index = first + i;
        if (loop) {
            index %= frames;
        } else if (index >= frames) {
            return;
        }
        mix[static_cast<std::size_t>(index)] += static_cast<float>(value);
    }
}

void RenderVoice(const Voice& voice, const SoundDescription& sound, std::vector<float>& mix) {
    NoiseSource noise(voice.seed);
    const double beatSeconds = 60.0 / sound.tempo;
    const double every = voice.repeatEvery.value_or(voice.PatternSeconds(sound.tempo));
    for (int play = 0; play < voice.repeatCount; ++play) {
        double at = voice.start + every * play;
        if (voice.notes.empty()) {
            const Tone tone{at, voice.length, voice.startFrequency, voice.endFrequency};
            RenderTone(voice, tone, sound.loop, noise, mix);
            continue;
        }
        for (const Note& note : voice.notes) {
            const double seconds = note.beats * beatSeconds;
            if (note.kind == NoteKind::Pitch) {
                RenderTone(voice, {at, seconds, note.frequency, note.frequency}, sound.loop, noise,
                           mix);
            } else if (note.kind == NoteKind::Hit) {
                RenderTone(voice, {at, seconds, voice.startFrequency, voice.endFrequency},
                           sound.loop, noise, mix);
            }
            at += seconds;
        }
    }
}

}  // namespace

std::vector<float> RenderSound(const SoundDescription& sound) {
    const long frames = std::max(1L, std::lround(sound.Seconds() * SampleRate));
    std::vector<float> mix(static_cast<std::size_t>(frames), 0.0f);
    for (const Voice& voice : sound.voices) {
        RenderVoice(voice, sound, mix);
    }
    return mix;
}

}  // namespace synth
