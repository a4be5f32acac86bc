#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

// What the engine needs to know of a sound file without decoding it: its format and length.
struct AudioFileInfo {
    int frequency = 0;  // samples per second
    int channels = 0;
    int64_t sampleFrames = 0;  // samples per channel
    float length() const {
        return frequency > 0 ? static_cast<float>(static_cast<double>(sampleFrames) / frequency)
                             : 0.0f;
    }
};

// Reads a WAV (PCM or float) or Ogg Vorbis file's headers. `head` is the start of the file,
// `tail` its end (the last Ogg page holds the length) and `fileSize` its whole size. Returns
// nullopt with `error` saying why the file is not a sound this engine plays.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view head, std::string_view tail,
                                               int64_t fileSize, std::string& error);

// The same, from a file on disk.
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string& error);

}  // namespace stage
