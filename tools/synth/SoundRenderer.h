#pragma once

#include <vector>

#include "synth/SoundDescription.h"

namespace synth {

constexpr int SampleRate = 44100;

// The sound as mono samples at SampleRate, nominally in [-1, 1]; louder mixes are left for the
// caller to see. The same description always gives the same samples.
std::vector<float> RenderSound(const SoundDescription& sound);

}  // namespace synth
