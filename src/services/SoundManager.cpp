/*
 * Plays looping-style background music and one-off result jingles according to stored player
 * settings. The settings live in MorDataManager and are read again at each use, so the setters
 * need no manager to exist. Update polls the music setting and the advert check, while a jingle
 * looks at the sound setting only at the moment it starts.
 */
#include "services/SoundManager.h"

#include <string>

#include "framework/MorDataManager.h"
#include "platform/core/FieldVisitor.h"

namespace {
const std::string SoundOnKey = "sound_on";
const std::string MusicOnKey = "music_on";

// A function-local static is built on first use, so the adverts can install their check before a
// manager exists.
std::function<bool()>& AdvertOnScreen() {
    static std::function<bool()> advertOnScreen;
    return advertOnScreen;
}
}  // namespace

bool SoundManager::SoundOn() {
    return Morva::MorDataManager::GetBool(SoundOnKey, true);
}

void SoundManager::SetSoundOn(bool on) {
    Morva::MorDataManager::SetBool(SoundOnKey, on);
}

bool SoundManager::MusicOn() {
    return Morva::MorDataManager::GetBool(MusicOnKey, true);
}

void SoundManager::SetMusicOn(bool on) {
    Morva::MorDataManager::SetBool(MusicOnKey, on);
}

void SoundManager::SetAdvertOnScreen(std::function<bool()> advertOnScreen) {
    AdvertOnScreen() = std::move(advertOnScreen);
}

void SoundManager::PlayLevelComplete() {
    if (SoundManager* manager = Instance()) {
        manager->PlayJingle(manager->levelCompleteClip);
    }
}

void SoundManager::PlayerLevelFailed() {
    if (SoundManager* manager = Instance()) {
        manager->PlayJingle(manager->levelFailedClip);
    }
}

void SoundManager::Fields(stage::FieldVisitor& f) {
    f("backgroundAudioSource", backgroundAudioSource);
    f("levelSoundEffectAudioSource", levelSoundEffectAudioSource);
    f("levelCompleteClip", levelCompleteClip);
    f("levelFailedClip", levelFailedClip);
}

void SoundManager::Start() {
    if (MusicOn() && backgroundAudioSource) {
        backgroundAudioSource->Play();
    }
}

void SoundManager::Update() {
    if (!backgroundAudioSource) {
        return;
    }
    const auto& advertOnScreen = AdvertOnScreen();
    // An empty function would throw when called, hence the test before the call.
    if ((advertOnScreen && advertOnScreen()) || !MusicOn()) {
        StopMusic();
        return;
    }
    // This resumes the music after an advert or a setting change, and also restarts a track that
    // has run out.
    if (!backgroundAudioSource->isPlaying()) {
        backgroundAudioSource->Play();
    }
}

void SoundManager::PlayJingle(const std::shared_ptr<stage::AudioClip>& clip) {
    if (!SoundOn() || !levelSoundEffectAudioSource) {
        return;
    }
    // Both jingles share one source, so the clip has to be set before each play.
    levelSoundEffectAudioSource->SetClip(clip);
    levelSoundEffectAudioSource->Play();
}

void SoundManager::StopMusic() {
    // The source is not tested here; Update has already returned if there is none.
    if (backgroundAudioSource->isPlaying()) {
        backgroundAudioSource->Stop();
    }
}
