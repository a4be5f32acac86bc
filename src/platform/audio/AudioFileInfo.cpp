/*
 * Works out a sound file's channels, sample rate and length from its first and last 64 KiB,
 * without decoding a sample. The path overload loads those two windows and hands them to the
 * buffer overload, which picks the WAV or Ogg reader by the opening bytes. WAV needs just the
 * head, while Ogg takes its format from the head and its length from the tail. A refusal sets the
 * error text and yields nullopt; success leaves that text untouched.
 */
#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <fstream>

namespace stage {
namespace {

constexpr int64_t PeekBytes = 64 * 1024;  // headers live well within this of either end
constexpr int MaxChannels = 8;
constexpr int MaxFrequency = 384000;

// Builds a little-endian number from its last byte down, so bytes 44 AC give 0xAC44, or 44100. It
// checks no bounds, so callers must do so first.
uint32_t Le(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}
uint64_t Le64(std::string_view bytes, size_t at) {
    return (static_cast<uint64_t>(Le(bytes, at + 4, 4)) << 32) | Le(bytes, at, 4);
}

std::optional<AudioFileInfo> Refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

// Walks the chunks after the 12-byte RIFF header, skipping unknown ids. The format chunk must
// precede the data, because its block size is the divisor for the length.
std::optional<AudioFileInfo> ReadWav(std::string_view head, int64_t fileSize, std::string& error) {
    bool haveFormat = false;
    int format = 0;
    int bits = 0;
    int blockAlign = 0;
    AudioFileInfo info;
    size_t pos = 12;
    while (pos + 8 <= head.size()) {
        const std::string_view id = head.substr(pos, 4);
        const uint32_t size = Le(head, pos + 4, 4);
        const size_t body = pos + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) {
                return Refuse(error, "WAV format chunk is cut short");
            }
            format = static_cast<int>(Le(head, body, 2));
            info.channels = static_cast<int>(Le(head, body + 2, 2));
            info.frequency = static_cast<int>(Le(head, body + 4, 4));
            blockAlign = static_cast<int>(Le(head, body + 12, 2));
            bits = static_cast<int>(Le(head, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return Refuse(error, "WAV data comes before its format chunk");
            }
            if (format != 1 && format != 3 && format != 0xFFFE) {
                return Refuse(error, "WAV encoding " + std::to_string(format) +
                                         " is not supported (only PCM and float)");
            }
            // A rate above INT_MAX turns negative in the cast and fails the < 1 test. Demanding a
            // channel and 8 bits also keeps the block size above zero for the division below.
            // 16-bit stereo must state 2 * (16 / 8) = 4.
            if (info.channels < 1 || info.channels > MaxChannels || info.frequency < 1 ||
                info.frequency > MaxFrequency || bits < 8 ||
                blockAlign != info.channels * (bits / 8)) {
                return Refuse(error, "WAV format chunk is inconsistent");
            }
            // A file cut short (or written by a streaming recorder) holds less than it says.
            const int64_t available = std::max<int64_t>(0, fileSize - static_cast<int64_t>(body));
            // With 4-byte frames, a chunk claiming 400000 bytes where 100002 remain gives 25000
            // frames; the partial last frame is dropped.
            info.sampleFrames = std::min<int64_t>(size, available) / blockAlign;
            return info;
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body at 20 puts
        // the next header at 26.
        pos = body + size + (size & 1u);
    }
    return Refuse(error, "WAV file without a data chunk");
}

std::optional<AudioFileInfo> ReadOgg(std::string_view head, std::string_view tail,
                                     std::string& error) {
    if (head.size() < 27) {
        return Refuse(error, "Ogg file is cut short");
    }
    // Byte 26 counts the segment table entries after the 27-byte page header, so with one entry
    // the packet starts at 28.
    const size_t packet = 27 + static_cast<unsigned char>(head[26]);
    if (head.size() >= packet + 8 && head.substr(packet, 8) == "OpusHead") {
        return Refuse(error, "Ogg Opus is not supported (only Vorbis)");
    }
    if (head.size() < packet + 16 || head[packet] != 1 || head.substr(packet + 1, 6) != "vorbis") {
        return Refuse(error, "Ogg stream is not Vorbis");
    }
    AudioFileInfo info;
    info.channels = static_cast<unsigned char>(head[packet + 11]);
    info.frequency = static_cast<int>(Le(head, packet + 12, 4));
    if (info.channels < 1 || info.channels > MaxChannels || info.frequency < 1 ||
        info.frequency > MaxFrequency) {
        return Refuse(error, "Ogg Vorbis header is inconsistent");
    }
    // The last page's granule position is the number of sample frames; a page on which no packet
    // ends carries -1 instead.
    for (size_t p = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; p-- > 0;) {
        // The scan starts at the last offset where a whole page header fits, 73 for a 100-byte
        // tail, and runs backwards, so the first match is the latest page.
        if (tail.substr(p, 4) != "OggS" || tail[p + 4] != 0) {
            continue;
        }
        const uint64_t granule = Le64(tail, p + 6);
        // Read as unsigned, -1 is the largest value and fails this test, so the search moves on to
        // an earlier page.
        if (granule <= static_cast<uint64_t>(INT64_MAX)) {
            info.sampleFrames = static_cast<int64_t>(granule);
            return info;
        }
    }
    return Refuse(error, "Ogg Vorbis file without an end page (cut short?)");
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view head, std::string_view tail,
                                               int64_t fileSize, std::string& error) {
    if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE") {
        return ReadWav(head, fileSize, error);
    }
    if (head.size() >= 4 && head.substr(0, 4) == "OggS") {
        return ReadOgg(head, tail, error);
    }
    return Refuse(error, "not a WAV or Ogg Vorbis file");
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Refuse(error, "cannot be read");
    }
    file.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(file.tellg());
    if (size < 0) {
        return Refuse(error, "cannot be read");
    }
    std::string head(static_cast<size_t>(std::min(size, PeekBytes)), '\0');
    std::string tail(static_cast<size_t>(std::min(size, PeekBytes)), '\0');
    file.seekg(0);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    file.seekg(size - static_cast<int64_t>(tail.size()));
    file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // A failed seek or a short read leaves the fail bit set, so one test covers both windows.
    if (!file) {
        return Refuse(error, "cannot be read");
    }
    return ReadAudioFileInfo(head, tail, size, error);
}

}  // namespace stage
