/*
 * Drives the SDL sound device through the process-wide AudioBackend::Current() and checks the
 * outcome on SDL_mixer's own channels. A test picks the driver with SDL_AUDIODRIVER before the
 * device starts, because SDL reads that variable when its audio opens. It then installs the
 * backend, plays a clip from a temporary folder and compares the voices it holds with what
 * Mix_Playing(-1) counts. The backend outlives a test body, so the fixture shuts it down
 * afterwards.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

using stage::AudioBackend;
using stage::AudioClip;

// Collects warnings and errors while it lives, quietly.
class LogCapture {
public:
    // The listener keeps a pointer to this object, so it has to be removed before the object dies,
    // which the destructor does by id_.
    LogCapture() {
        stage::Log::SetQuiet(true);
        id_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view message) {
            if (level != stage::LogLevel::Info) {
                lines.emplace_back(message);
            }
        });
    }
    ~LogCapture() {
        stage::Log::RemoveListener(id_);
        stage::Log::SetQuiet(false);
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Casting a pointer gives null for another backend type, where casting the reference would throw.
bool IsNullBackend() {
    return dynamic_cast<stage::NullAudioBackend*>(&AudioBackend::Current()) != nullptr;
}

// A second of a 440 Hz square wave, 8 kHz mono.
std::string SquareWav() {
    // Writes the lowest n bytes of v, lowest first, as WAV wants: le(8000, 4) gives 40 1F 00 00.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
        return s;
    };
    std::string data;
    for (int i = 0; i < 8000; ++i) {
        // Nine samples low and nine high make a period of 18, and 8000 / 18 is about 444 Hz. As
        // signed 16-bit samples 0xE000 is -8192 and 0x2000 is 8192, so the wave is centred on
        // zero.
        data += le((i / 9) % 2 ? 0x2000 : 0xE000, 2);
    }
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. With 16000 bytes of samples it is 16036.
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
           le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(data.size()), 4) + data;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void TearDown() override { stage::ShutdownSdlAudio(); }
};

// In a child process: a device that failed is never tried again in the same process.
TEST_F(SdlAudioTest, NoDeviceMeansSilenceWithOneWarning) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // the child carries no threads or audio state from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            LogCapture log;
            stage::InstallSdlAudio();
            stage::InstallSdlAudio();
            const bool oneWarning =
                log.lines.size() == 1 && log.lines[0].rfind("No audio device (", 0) == 0;
            std::exit(IsNullBackend() && oneWarning ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SdlAudioTest, PlaysStopsAndPitchesClipsOnTheDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDataFolder folder;
    std::ofstream(folder.File("square.wav"), std::ios::binary) << SquareWav();
    // The numbers agree with SquareWav: 8000 samples in one channel at 8000 a second.
    const AudioClip clip("square.wav", folder.File("square.wav"), {8000, 1, 8000});

    stage::InstallSdlAudio();
    ASSERT_FALSE(IsNullBackend());
    AudioBackend& backend = AudioBackend::Current();
    const stage::VoiceId plain = backend.Play(clip, 1.0f, 1.0f, false);
    const stage::VoiceId high = backend.Play(clip, 0.5f, 1.3f, true);
    const stage::VoiceId again = backend.Play(clip, 0.5f, 1.3f, false);  // the cached pitch
    EXPECT_NE(plain, 0u);
    EXPECT_NE(high, 0u);
    EXPECT_NE(again, 0u);
    // Channel -1 asks about the whole mixer. The clip lasts a second, so the two sounds that do
    // not loop are still running when counted.
    EXPECT_EQ(Mix_Playing(-1), 3);

    backend.Stop(high);
    backend.Stop(high);  // a second stop finds nothing
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend.Stop(plain);
    backend.Stop(again);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The device opens on a thread of its own: a loop asked for meanwhile starts on the device under
// its id once it is open; a loop stopped meanwhile and a plain sound have passed.
TEST_F(SdlAudioTest, LoopsAskedForWhileTheDeviceOpensStartOnceItIsOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDataFolder folder;
    std::ofstream(folder.File("square.wav"), std::ios::binary) << SquareWav();
    const AudioClip clip("square.wav", folder.File("square.wav"), {8000, 1, 8000});
    stage::StartOpeningSdlAudio();
    // This id is handed out before a device exists, yet it must still stop the loop on the mixer
    // at the end of the test.
    const stage::VoiceId music = AudioBackend::Current().Play(clip, 0.5f, 1.0f, true);
    const stage::VoiceId stopped = AudioBackend::Current().Play(clip, 1.0f, 1.0f, true);
    AudioBackend::Current().Stop(stopped);
    AudioBackend::Current().Play(clip, 1.0f, 1.0f, false);
    EXPECT_NE(music, 0u);

    // Polls for at most 1000 x 2 ms, about two seconds, so a device that never opens fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 1000 && !stage::FinishOpeningSdlAudio(); ++frame) {
        SDL_Delay(2);
    }
    ASSERT_TRUE(stage::FinishOpeningSdlAudio());
    ASSERT_FALSE(IsNullBackend());
    EXPECT_EQ(Mix_Playing(-1), 1);
    AudioBackend::Current().Stop(music);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, TheBackgroundHoldsEverySoundWhereItIs) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDataFolder folder;
    std::ofstream(folder.File("square.wav"), std::ios::binary) << SquareWav();
    const AudioClip clip("square.wav", folder.File("square.wav"), {8000, 1, 8000});
    stage::InstallSdlAudio();
    ASSERT_FALSE(IsNullBackend());
    const stage::VoiceId music = AudioBackend::Current().Play(clip, 1.0f, 1.0f, true);
    AudioBackend::Current().Play(clip, 1.0f, 1.0f, false);

    stage::PauseSdlAudio(true);
    // Mix_Playing counts paused channels too, so both counts are 2 while the sounds are held.
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);  // held, not ended
    stage::PauseSdlAudio(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    AudioBackend::Current().Stop(music);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, ClipThatDoesNotDecodeIsReportedOnceWithItsPath) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDataFolder folder;
    // The file exists and opens with the RIFF and WAVE marks but has no format chunk, so it is the
    // decoding that fails.
    std::ofstream(folder.File("bad.wav"), std::ios::binary) << "RIFF....WAVEnot really";
    const AudioClip clip("bad.wav", folder.File("bad.wav"), {8000, 1, 8000});
    stage::InstallSdlAudio();
    ASSERT_FALSE(IsNullBackend());

    // Capturing starts after the install, so messages from opening the device are not counted.
    LogCapture log;
    EXPECT_EQ(AudioBackend::Current().Play(clip, 1.0f, 1.0f, false), 0u);
    // Another pitch of the same clip fails as well but must not add a second line.
    EXPECT_EQ(AudioBackend::Current().Play(clip, 1.0f, 0.9f, false), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Sound " + folder.File("bad.wav") + " cannot be played", 0), 0u)
        << log.lines[0];
}

}  // namespace
