/*
 * Checks that the length and channel count of a sound are read from its bytes, or that a refusal
 * says why. The WAV and Ogg files are built in memory by small writers, so a case can bend one
 * field and leave the rest valid. The table pairs each file with its expected length or the start
 * of its error message, and one parameterised test runs through it.
 */
#include "platform/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Writes the lowest byte first, as WAV and Ogg store numbers: 8820 is 0x2274, so four bytes come
// out as 74 22 00 00.
void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The defaults describe 0.1 s of sound: 8820 bytes / 2 bytes a sample / 44100 samples a second.
// The size in the header and the bytes really present are separate, so a case can make them
// disagree.
struct WavShape {
    int encoding = 1;
    int channels = 1;
    int frequency = 44100;
    int bits = 16;
    int blockAlign = -1;        // -1: channels * bits / 8
    uint32_t dataBytes = 8820;  // as the header says
    size_t dataPresent = 8820;  // as the file holds
    bool oddChunkFirst = false;
    bool dataFirst = false;
};

std::string Wav(const WavShape& s) {
    std::string fmt = "fmt ";
    PutLe(fmt, 16, 4);
    PutLe(fmt, s.encoding, 2);
    PutLe(fmt, s.channels, 2);
    PutLe(fmt, s.frequency, 4);
    // Integer division turns 4-bit mono into 0, which is why the Adpcm case sets its own
    // blockAlign.
    const int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
    PutLe(fmt, static_cast<uint64_t>(s.frequency) * align, 4);
    PutLe(fmt, align, 2);
    PutLe(fmt, s.bits, 2);
    std::string data = "data";
    PutLe(data, s.dataBytes, 4);
    data.append(s.dataPresent, '\0');
    std::string body = "WAVE";
    if (s.oddChunkFirst) {
        body += "LIST";
        PutLe(body, 3, 4);
        body += "abc";
        body.push_back('\0');  // chunks are padded to an even size
    }
    body += s.dataFirst ? data + fmt : fmt + data;
    std::string file = "RIFF";
    // The RIFF size counts from "WAVE" on and uses the bytes really present, even when the data
    // chunk claims another size.
    PutLe(file, body.size(), 4);
    return file + body;
}

// An Ogg page with one packet.
std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back('\0');  // flags
    PutLe(page, granule, 8);
    PutLe(page, 1, 4);  // serial
    PutLe(page, 0, 4);  // sequence
    PutLe(page, 0, 4);  // checksum (not checked)
    // One segment, whose length is the next byte. A packet must therefore stay below 255 bytes,
    // since in Ogg a length of 255 means that the packet goes on.
    page.push_back(1);
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

std::string VorbisId(int channels, int frequency) {
    std::string packet = "\x01vorbis";
    PutLe(packet, 0, 4);
    packet.push_back(static_cast<char>(channels));
    PutLe(packet, frequency, 4);
    // Zeros fill the packet up to its 30 bytes; the tests vary only the channels and the rate.
    packet.append(14, '\0');
    return packet;
}

struct InfoCase {
    const char* name;
    std::string file;
    float length;  // seconds, when it reads
    int channels;
    std::string error;  // start of the message, when it is refused
};

// Lengths follow the bytes present: CutShortFile holds 4410 of 8820 bytes, so 0.05 s, and
// StreamedSizeUnknown holds 882, so 0.01 s. Vorbis lengths are the last known granule over the
// rate, 96000 / 48000 = 2 s; a granule of all ones is passed over. NoData cuts after 36 bytes, the
// 12 of the RIFF header and the 24 of the format chunk.
const InfoCase InfoCases[] = {
    {"MonoPcm", Wav({}), 0.1f, 1, ""},
    {"StereoFloat",
     Wav({.encoding = 3, .channels = 2, .bits = 32, .dataBytes = 35280, .dataPresent = 35280}),
     0.1f, 2, ""},
    {"OddChunkBeforeFormat", Wav({.oddChunkFirst = true}), 0.1f, 1, ""},
    {"CutShortFile", Wav({.dataBytes = 8820, .dataPresent = 4410}), 0.05f, 1, ""},
    {"StreamedSizeUnknown", Wav({.dataBytes = 0xFFFFFFFF, .dataPresent = 882}), 0.01f, 1, ""},
    {"Vorbis", OggPage(0, VorbisId(2, 48000)) + OggPage(96000, "x"), 2.0f, 2, ""},
    {"VorbisLastPageWithoutGranule",
     OggPage(0, VorbisId(1, 22050)) + OggPage(22050, "x") + OggPage(~0ull, "y"), 1.0f, 1, ""},
    {"NotASound", "ID3\x03 mp3 bytes here", 0, 0, "not a WAV or Ogg Vorbis file"},
    {"Empty", "", 0, 0, "not a WAV or Ogg Vorbis file"},
    {"Adpcm", Wav({.encoding = 2, .bits = 4, .blockAlign = 512}), 0, 0, "WAV encoding 2"},
    {"DataBeforeFormat", Wav({.dataFirst = true}), 0, 0, "WAV data comes before"},
    {"InconsistentAlign", Wav({.blockAlign = 3}), 0, 0, "WAV format chunk is inconsistent"},
    {"ZeroChannels", Wav({.channels = 0}), 0, 0, "WAV format chunk is inconsistent"},
    {"NoData", Wav({}).substr(0, 36), 0, 0, "WAV file without a data chunk"},
    {"Opus", OggPage(0, std::string("OpusHead") + std::string(11, '\0')), 0, 0, "Ogg Opus"},
    {"VorbisWithoutEndPage", OggPage(~0ull, VorbisId(1, 22050)) + OggPage(~0ull, "y"), 0, 0,
     "Ogg Vorbis file without an end page"},
};

class AudioFileInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(AudioFileInfoTest, ReadsLengthOrSaysWhyNot) {
    const InfoCase& c = GetParam();
    std::string error;
    const auto info =
        stage::ReadAudioFileInfo(c.file, c.file, static_cast<int64_t>(c.file.size()), error);
    if (!c.error.empty()) {
        ASSERT_FALSE(info);
        // rfind with position 0 can match only at the start, so this is a prefix check and the
        // rest of the message is free to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        return;
    }
    ASSERT_TRUE(info) << error;
    EXPECT_FLOAT_EQ(info->length(), c.length);
    EXPECT_EQ(info->channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioFileInfoTest, ::testing::ValuesIn(InfoCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
