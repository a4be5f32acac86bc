/*
 * Turns float samples into the bytes of a mono 16-bit WAV file and puts them on disk. The whole
 * file is built in memory first, header then samples, so every size field is known before any
 * output. Writing then goes through folder creation, a temporary file and a rename, and each step
 * that fails returns early with its reason in `error`.
 */
#include "synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>

namespace synth {

namespace {

constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 16;
// RIFF header 12, format chunk 8 + 16, data chunk header 8.
constexpr std::uint32_t HeaderBytes = 44;

// WAV is little-endian whatever the machine is.
void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Put16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<std::uint8_t>& bytes, std::string_view tag) {
    for (const char letter : tag) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = Channels * BitsPerSample / 8;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HeaderBytes + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples give 36 + 200 = 236.
    Put32(bytes, HeaderBytes - 8 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);  // size of the PCM format block
    Put16(bytes, 1);   // PCM
    Put16(bytes, Channels);
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(bytes, blockAlign);
    Put16(bytes, BitsPerSample);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (const float sample : samples) {
        // Clamping comes first because 1.5 would scale to about 49151, which does not fit in 16
        // bits.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return bytes;
}

bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
              std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::error_code failure;
    // A bare file name has no parent, so there is no folder to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), failure);
        if (failure) {
            error = "cannot create the folder: " + failure.message();
            return false;
        }
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Buffered data may fail only when flushed; a failed open is caught here too.
        if (!file.flush()) {
            std::filesystem::remove(temporary, failure);
            error = "cannot write the file";
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed.
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        error = "cannot replace the file: " + failure.message();
        // Reuses `failure`, so the message has to be taken first.
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

}  // namespace synth
