#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace synth {

// A complete 16-bit mono PCM WAV file. Samples are clamped to [-1, 1] and scaled to +-32767.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

// Writes the file through a temporary one beside it, so that a failed write never leaves a
// half-written sound that a later build would take as up to date. Creates missing folders.
// On failure, `error` says why, the temporary is removed and `path` is left as it was.
bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
              std::string& error);

}  // namespace synth
