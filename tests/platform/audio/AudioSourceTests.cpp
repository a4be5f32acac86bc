/*
 * Checks how an audio source starts, ends, scales and stops its sounds, and how clips named in
 * scenes are loaded. A NullAudioBackend stands in for the sound device and lists the voices it was
 * asked to play, so tests read pitch, volume and stopping from that list in the order the voices
 * began. Time passes only through RunFrames. The second fixture adds a temporary assets folder
 * with real files, for the clip cache and the loader's messages.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using stage::AudioClip;
using stage::AudioSource;
using stage::NullAudioBackend;

constexpr float Frame = 0.125f;  // exact in binary, so clip ends fall on frame boundaries

// Builds a clip without reading a file: 8000 samples a second, mono, so 0.25 s is 2000 samples.
// The path only labels it.
std::shared_ptr<AudioClip> ClipOf(float seconds, const char* path = "sounds/test.wav") {
    return std::make_shared<AudioClip>(
        path, path, stage::AudioFileInfo{8000, 1, static_cast<int64_t>(seconds * 8000)});
}

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before ownership moves into Install; it is valid until TearDown
        // installs nullptr.
        backend_ = backend.get();
        stage::AudioBackend::Install(std::move(backend));
    }
    void TearDown() override {
        // The engine is torn down while the backend is still installed, so sources that go away
        // with it still have a backend to talk to.
        EngineTest::TearDown();
        stage::AudioBackend::Install(nullptr);
    }

    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto& object = stage::Object::Create("Speaker");
        // The object stays inactive until the clip and the flag are set. Added to an active
        // object, the source would be enabled before it had either, and play-on-awake would have
        // nothing to play.
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetPlayOnAwake(playOnAwake);
        object.SetActive(true);
        return source;
    }

    // isPlaying after each frame, as a string of 0 and 1.
    std::string PlayingOverFrames(const AudioSource& source, int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            // The state is read after the frame has passed, so the first character shows time
            // 0.125 s, not the moment of Play.
            RunFrames(1, Frame);
            seen += source.isPlaying() ? '1' : '0';
        }
        return seen;
    }

    NullAudioBackend* backend_ = nullptr;
};

struct TimingCase {
    const char* name;
    float length;
    float pitch;
    bool loop;
    std::string playingAfterEachFrame;
};

// 0.5 s is 4 frames, so the source plays after frames 1 to 3 and is over after the fourth. Pitch 2
// halves that to 2 frames and pitch 0.5 doubles it to 8. In the clamped case an unlimited pitch of
// 9 would end 0.75 s within the first frame and give "0000". An empty clip ends even when it
// loops.
const TimingCase TimingCases[] = {
    {"HalfSecondAtPitchOne", 0.5f, 1.0f, false, "111000"},
    {"HigherPitchEndsSooner", 0.5f, 2.0f, false, "100000"},
    {"LowerPitchLasts", 0.5f, 0.5f, false, "11111110"},
    {"PitchAboveTheLimitIsClamped", 0.75f, 9.0f, false, "1000"},
    {"LoopNeverEnds", 0.25f, 1.0f, true, "11111111"},
    {"EmptyClipIsOverAtOnce", 0.0f, 1.0f, true, "00"},
};

class AudioSourceTimingTest : public AudioSourceTest,
                              public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AudioSourceTimingTest, PlaysForTheClipLengthAtItsPitch) {
    const TimingCase& c = GetParam();
    AudioSource& source = MakeSource(ClipOf(c.length));
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    source.Play();
    // Checked before any frame runs: a clip with some length plays as soon as Play returns, an
    // empty one does not.
    EXPECT_EQ(source.isPlaying(), c.length > 0);
    EXPECT_EQ(PlayingOverFrames(source, static_cast<int>(c.playingAfterEachFrame.size())),
              c.playingAfterEachFrame);
    // The backend keeps finished voices in its list, so the voice can be examined after the clip
    // has ended.
    ASSERT_EQ(backend_->voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend_->voices()[0].pitch, std::min(c.pitch, AudioSource::MaxPitch));
    EXPECT_EQ(backend_->voices()[0].loop, c.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceTimingTest, ::testing::ValuesIn(TimingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
    AudioSource& source = MakeSource(ClipOf(0.5f));
    source.Play();
    RunFrames(2, Frame);
    source.Play();  // restarts: a fresh half second
    // Two of the four frames had passed before the second Play. Without a restart only two would
    // remain, and this would read "1000".
    EXPECT_EQ(PlayingOverFrames(source, 4), "1110");
    ASSERT_EQ(backend_->voices().size(), 2u);
    EXPECT_TRUE(backend_->voices()[0].stopped) << "the restart stops the first voice";

    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ClipOf(1.0f, "sounds/shot.wav"), 0.5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // This covers all voices so far, the looping clip and the one-shot as well as those of the
    // earlier plays.
    for (const auto& voice : backend_->voices()) {
        EXPECT_TRUE(voice.stopped) << voice.clipPath;
    }
}

TEST_F(AudioSourceTest, OneShotsSoundBesideTheClipAndKeepItPlaying) {
    AudioSource& source = MakeSource(ClipOf(0.25f));
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(ClipOf(0.5f, "sounds/shot.wav"), 0.5f);
    source.PlayOneShot(nullptr);  // no clip: nothing
    // The clip ends after 2 frames and the one-shot after 4. The source counts as playing until
    // the last of them is over, hence three ones.
    EXPECT_EQ(PlayingOverFrames(source, 5), "11100");
    // Two voices, not three: the one-shot without a clip did not start any.
    ASSERT_EQ(backend_->voices().size(), 2u);
    EXPECT_FALSE(backend_->voices()[0].stopped) << "a one-shot does not cut the clip";
    EXPECT_EQ(backend_->voices()[1].clipPath, "sounds/shot.wav");
    // A one-shot's volume is the source's times its own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(backend_->voices()[1].volume, 0.4f);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingVoices) {
    AudioSource& source = MakeSource(ClipOf(1.0f));
    source.Play();
    source.PlayOneShot(ClipOf(1.0f), 0.5f);
    // No frame runs in this test, so mute and volume must reach the voices within the setter
    // calls.
    source.SetMute(true);
    EXPECT_FLOAT_EQ(backend_->voices()[0].volume, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "a muted source still plays";
    source.SetMute(false);
    source.SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend_->voices()[0].volume, 1.0f);
    // The one-shot keeps its own factor through mute and volume changes: 1.0 * 0.5.
    EXPECT_FLOAT_EQ(backend_->voices()[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEachEnableAndDisablingStops) {
    AudioSource& source = MakeSource(ClipOf(1.0f), true);
    EXPECT_TRUE(source.isPlaying());
    source.object().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend_->voices()[0].stopped);
    source.object().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Enabling again starts a new voice; the stopped one is not resumed.
    EXPECT_EQ(backend_->voices().size(), 2u);
}

TEST_F(AudioSourceTest, DisabledSourceStaysSilentWithAWarning) {
    AudioSource& source = MakeSource(ClipOf(1.0f));
    source.SetEnabled(false);
    // The capture starts after the setup, so the comparison below sees only what Play logs.
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend_->voices().empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "warning: Cannot play a disabled audio source (on 'Speaker')"});
}

// Clips named by scene files, read from a temporary assets folder.
class AudioClipFieldTest : public AudioSourceTest {
protected:
    // Moves the assets folder to a temporary one holding one readable and one broken sound. The
    // cache is emptied after the move, so clips loaded from another folder cannot answer for these
    // paths.
    void SetUp() override {
        AudioSourceTest::SetUp();
        stage::RegisterAudioComponents();
        previousAssets_ = stage::Application::AssetsPath();
        stage::Application::SetAssetsPath(data_.Path());
        std::filesystem::create_directories(data_.File("sounds"));
        std::ofstream(data_.File("sounds/blip.wav"), std::ios::binary) << BlipWav();
        // Begins like a WAV file but has no data chunk, so it is found and then refused for its
        // content.
        std::ofstream(data_.File("sounds/broken.wav"), std::ios::binary) << "RIFF....WAVEjunk";
        AudioClip::ClearCache();
    }
    void TearDown() override {
        // Emptied again so that neither the clips nor the remembered failures of this folder reach
        // later tests.
        AudioClip::ClearCache();
        stage::Application::SetAssetsPath(previousAssets_);
        AudioSourceTest::TearDown();
    }

    // A quarter of a second of 8 kHz mono silence.
    static std::string BlipWav() {
        auto le = [](uint32_t v, int n) {
            std::string s;
            for (int i = 0; i < n; ++i) {
                s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
            return s;
        };
        // 4000 bytes at 16000 bytes a second are 0.25 s. The 36 added to the RIFF size are "WAVE"
        // (4), the format chunk (24) and the data chunk's header (8).
        const uint32_t bytes = 4000;
        return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
               le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(bytes, 4) +
               std::string(bytes, '\0');
    }

    // The caller gives only the fields under test; the type is added to a copy. The result is
    // empty when the loader refuses the scene.
    static std::optional<std::vector<stage::Object*>> LoadSpeaker(const nlohmann::json& fields) {
        nlohmann::json component = fields;
        component["type"] = "AudioSource";
        return stage::SceneLoader::Load(
            {{"objects", {{{"id", "speaker"}, {"components", {component}}}}}}, "test scene");
    }

    // The folder is a member, so it lasts until after TearDown has put the old assets path back.
    TempDataFolder data_;
    std::string previousAssets_;
};

TEST_F(AudioClipFieldTest, ClipPathLoadsOnceAndAuthoredValuesAreClamped) {
    const auto objects = LoadSpeaker(
        {{"clip", "sounds/blip.wav"}, {"pitch", 7.5}, {"volume", 0.5}, {"playOnAwake", false}});
    ASSERT_TRUE(objects);
    auto* source = objects->front()->GetComponent<AudioSource>();
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "blip");
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.25f);
    // Equal here means the same clip object, so the second request came from the cache.
    EXPECT_EQ(source->clip(), AudioClip::Load("sounds/blip.wav")) << "clips are shared";
    EXPECT_FLOAT_EQ(source->pitch(), AudioSource::MaxPitch);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioClipFieldTest, BadClipsAreLoggedOnceAndStaySilent) {
    LogCapture log;
    // The second round must log nothing new: a clip that failed once is remembered as failed. The
    // path that leaves the folder is refused for the path itself, so its message gives no reason
    // about the file.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(AudioClip::Load("sounds/missing.wav"));
        EXPECT_FALSE(AudioClip::Load("sounds/broken.wav"));
        EXPECT_FALSE(AudioClip::Load("../secret.wav"));
    }
    const std::string folder = data_.File("sounds");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "error: Sound " + folder + "/missing.wav: cannot be read; it stays silent",
                  "error: Sound " + folder + "/broken.wav: WAV file without a data chunk; it " +
                      "stays silent",
                  "error: Sound refused, its path leaves the assets folder: ../secret.wav"}));

    // A scene naming a missing clip still loads, and its source plays silence.
    const auto objects = LoadSpeaker({{"clip", "sounds/missing.wav"}});
    ASSERT_TRUE(objects);
    auto* source = objects->front()->GetComponent<AudioSource>();
    EXPECT_FALSE(source->clip());
    // Playing without a clip does nothing and is not an error, unlike a clip field of the wrong
    // type.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioClipFieldTest, ClipOfTheWrongTypeIsALoadError) {
    LogCapture log;
    // A number is not a path, so here the whole scene is refused, with a single message that names
    // the field.
    EXPECT_FALSE(LoadSpeaker({{"clip", 5}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("field 'clip'"), std::string::npos) << log.lines[0];
}

}  // namespace
