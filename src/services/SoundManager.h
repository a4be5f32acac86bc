#pragma once

#include <functional>
#include <memory>

#include "framework/StageSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

// The background music and the two level-result jingles, and the player's sound and music
// settings ("sound_on", "music_on", both on by default; setting them does not save). Each frame
// the music follows the music setting, and it stays silent while an advert is on screen.
class SoundManager : public Morva::StageSingleton<SoundManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "SoundManager"};

    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool MusicOn();
    static void SetMusicOn(bool on);

    // Whether an interstitial or a rewarded video is on screen; the adverts install it. Until then
    // no advert ever shows.
    static void SetAdvertOnScreen(std::function<bool()> advertOnScreen);

    // Each plays its jingle when sound is on.
    static void PlayLevelComplete();
    static void PlayerLevelFailed();

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    stage::Ref<stage::AudioSource> backgroundAudioSource;        // plays the music
    stage::Ref<stage::AudioSource> levelSoundEffectAudioSource;  // plays the jingles
    std::shared_ptr<stage::AudioClip> levelCompleteClip;
    std::shared_ptr<stage::AudioClip> levelFailedClip;

private:
    void PlayJingle(const std::shared_ptr<stage::AudioClip>& clip);
    void StopMusic();
};
