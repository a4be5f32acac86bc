/*
 * Resamples interleaved audio by stepping through the source frames at the pitch and blending the
 * two nearest frames, channel by channel.
 */
#include "platform/audio/PitchResampler.h"

#include <cmath>

#include "platform/core/Assert.h"

namespace stage {

std::vector<int16_t> ResampleForPitch(std::span<const int16_t> samples, int channels, float pitch) {
    STAGE_ASSERT(channels > 0 && pitch > 0.0f, "resampling needs channels and a positive pitch");
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) {
        return {};
    }
    // Output frame i reads the source at i * pitch, up to and including the last source frame.
    const double step = pitch;
    // Five frames at pitch 2 give floor(4 / 2) + 1 = 3 outputs, reading frames 0, 2 and 4. The
    // early return above keeps frames - 1 from wrapping round.
    const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = i * step;
        const size_t first = std::min(static_cast<size_t>(at), frames - 1);
        // The last frame has no successor, so it is blended with itself instead of reading past
        // the end.
        const size_t second = std::min(first + 1, frames - 1);
        const double t = at - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[first * channels + c];
            const double b = samples[second * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace stage
