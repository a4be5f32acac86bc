/*
 * Fixes the exact bytes EncodeWav produces and the way WriteWav puts them on disk. The first tests
 * compare encoded bytes in memory, covering the header, rounding, clamping and an empty sound. The
 * WavFileTests fixture gives each file test a folder of its own, where one write succeeds and one
 * must fail.
 */
#include "synth/WavWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace synth {
namespace {

// Binary mode keeps newline bytes from being translated, and the stream buffer iterators do not
// skip whitespace as formatted reads would. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WavWriterTests, TinyWavHasPcmHeaderAndLittleEndianSamples) {
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f};
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  44,   0,    0,    0,     // chunk size: 36 + 8 data bytes
        'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',   //
        16,   0,    0,    0,    1,    0,    1,    0,     // PCM block, PCM, mono
        0x44, 0xAC, 0,    0,    0x88, 0x58, 0x01, 0,     // 44100 Hz, 88200 bytes a second
        2,    0,    16,   0,                             // 2 bytes a frame, 16 bits
        'd',  'a',  't',  'a',  8,    0,    0,    0,     //
        0x00, 0x00, 0xFF, 0x7F, 0x01, 0x80, 0x00, 0x40,  // 0, 32767, -32767, 16384
    };
    // Samples scale by 32767 and round: 0.5 becomes 16383.5, then 16384, stored low byte first as
    // 00 40.
    EXPECT_EQ(EncodeWav(samples, 44100), expected);
}

TEST(WavWriterTests, LoudSamplesAreClampedNotWrapped) {
    const std::vector<float> samples = {3.0f, -3.0f};
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, 44100);
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end()),
              (std::vector<std::uint8_t>{0xFF, 0x7F, 0x01, 0x80}));
}

TEST(WavWriterTests, EmptySoundIsAValidFileWithNoData) {
    const std::vector<std::uint8_t> bytes = EncodeWav({}, 44100);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[4], 36);
    EXPECT_EQ(bytes[40], 0);
}

class WavFileTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests out of each other's folders, and the removal clears what
        // an interrupted run left. The folder is not created here, so WriteWav has to make the
        // whole path.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("synth_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(WavFileTests, WritesTheEncodedBytesIntoNewFolders) {
    const std::vector<float> samples = {0.25f, -0.25f, 0.0f};
    const std::filesystem::path path = folder / "sounds" / "blip.wav";
    std::string error;
    ASSERT_TRUE(WriteWav(path, samples, 44100, error)) << error;
    EXPECT_EQ(ReadBytes(path), EncodeWav(samples, 44100));
    EXPECT_FALSE(std::filesystem::exists(folder / "sounds" / "blip.wav.part"));
}

TEST_F(WavFileTests, FailedWriteSaysWhyAndLeavesNoTemporary) {
    const std::filesystem::path path = folder / "taken";
    std::filesystem::create_directories(path / "inside");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(WriteWav(path, std::vector<float>{0.5f}, 44100, error));
    EXPECT_FALSE(error.empty());
    // The target is a folder with something in it, and the failed write must leave its contents
    // alone.
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.part"));
}

}  // namespace
}  // namespace synth
