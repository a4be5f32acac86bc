#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace stage {

// Plays interleaved 16-bit samples faster or slower by resampling them: at pitch p the result
// lasts 1/p as long and sounds p times as high, as a tape played at that speed. Linear
// interpolation between neighbouring frames; pitch must be above zero.
std::vector<int16_t> ResampleForPitch(std::span<const int16_t> samples, int channels, float pitch);

}  // namespace stage
