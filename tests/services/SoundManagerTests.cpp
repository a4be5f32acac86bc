/*
 * Runs the sound manager inside real engine frames and checks what its two audio sources do. The
 * music source is polled: a changed setting or advert callback shows only after a frame has run.
 * The jingle source reacts within the call itself, so those checks run no frames.
 */
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/ShellScene.h"

namespace {

// The length is the seconds times 100, the same 100 that is passed as the first value: 60 s gives
// 6000 and 2 s gives 200.
std::shared_ptr<stage::AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<stage::AudioClip>(
        name, name, stage::AudioFileInfo{100, 1, static_cast<int64_t>(seconds * 100.0f)});
}

class SoundManagerTest : public ShellSceneTest {
protected:
    // The manager as the start-up makes it, with a long music clip.
    SoundManager& Manager() {
        SoundManager* manager = SoundManager::Instance();
        EXPECT_NE(manager, nullptr);
        manager->backgroundAudioSource->SetClip(Clip("music", 60.0f));
        return *manager;
    }
    bool MusicPlays() { return SoundManager::Instance()->backgroundAudioSource->isPlaying(); }
};

TEST_F(SoundManagerTest, MusicFollowsTheSettingWithinAFrame) {
    // Switched off before the manager is first fetched here, so the five frames would show music
    // that starts by itself.
    SoundManager::SetMusicOn(false);
    Manager();
    RunFrames(5);
    EXPECT_FALSE(MusicPlays());

    SoundManager::SetMusicOn(true);
    RunFrames(1);
    EXPECT_TRUE(MusicPlays());
    SoundManager::SetMusicOn(false);
    RunFrames(1);
    EXPECT_FALSE(MusicPlays());
}

TEST_F(SoundManagerTest, AdvertOnScreenSilencesTheMusicUntilItCloses) {
    bool advert = false;
    // The callback reads a local flag that is gone once the test body ends; the base TearDown
    // clears the callback before it resets the engine.
    SoundManager::SetAdvertOnScreen([&advert] { return advert; });
    Manager();
    RunFrames(1);
    EXPECT_TRUE(MusicPlays());
    advert = true;
    RunFrames(3);
    EXPECT_FALSE(MusicPlays());
    advert = false;
    RunFrames(1);
    EXPECT_TRUE(MusicPlays());
}

TEST_F(SoundManagerTest, JinglesPlayOnlyWithSoundOn) {
    SoundManager& manager = Manager();
    manager.levelCompleteClip = Clip("complete", 2.0f);
    manager.levelFailedClip = Clip("failed", 2.0f);
    stage::AudioSource& jingles = *manager.levelSoundEffectAudioSource;

    SoundManager::SetSoundOn(false);
    SoundManager::PlayLevelComplete();
    // With sound off the call does not even assign a clip, so nothing is left to start later.
    EXPECT_EQ(jingles.clip(), nullptr);
    EXPECT_FALSE(jingles.isPlaying());

    SoundManager::SetSoundOn(true);
    SoundManager::PlayLevelComplete();
    EXPECT_EQ(jingles.clip(), manager.levelCompleteClip);
    EXPECT_TRUE(jingles.isPlaying());
    // Comes while the first jingle still plays: both share one source, and the later one replaces
    // the clip.
    SoundManager::PlayerLevelFailed();
    EXPECT_EQ(jingles.clip(), manager.levelFailedClip);
}

}  // namespace
