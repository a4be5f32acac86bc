#include "synth/SoundDescription.h"

#include <algorithm>

namespace synth {

double Voice::PatternSeconds(double tempo) const {
    if (notes.empty()) {
        return length;
    }
    double beats = 0.0;
    for (const Note& note : notes) {
        beats += note.beats;
    }
    return beats * 60.0 / tempo;
}

double Voice::EndSeconds(double tempo, bool withTail) const {
    const double pattern = PatternSeconds(tempo);
    const double every = repeatEvery.value_or(pattern);
    const double tail = withTail ? envelope.release : 0.0;
    return start + every * (repeatCount - 1) + pattern + tail;
}

// A loop ends where its patterns end, so that it repeats on the beat; the fade-outs that pass
// the end are wrapped onto its start by the renderer.
double SoundDescription::Seconds() const {
    double seconds = 0.0;
    for (const Voice& voice : voices) {
        seconds = std::max(seconds, voice.EndSeconds(tempo, !loop));
    }
    return seconds;
}

}  // namespace synth
