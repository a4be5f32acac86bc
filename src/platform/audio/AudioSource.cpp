/*
 * Turns play requests into backend voices and keeps a record of each: one slot for the main clip
 * and a list for one-shots. A record holds the voice's id, its volume scale and a computed end
 * time, so whether something is playing is answered from the frame clock without asking the
 * backend. Volume and mute changes are pushed to the recorded voices, and disabling the component
 * stops and forgets them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"

namespace stage {

void AudioSource::Fields(FieldVisitor& f) {
    f("clip", clip_);
    f("volume", volume_);
    f("pitch", pitch_);
    f("loop", loop_);
    f("playOnAwake", playOnAwake_);
    f("mute", mute_);
}

void AudioSource::Awake() {
    // Authored values outside the ranges are clamped, as setting them would.
    SetVolume(volume_);
    SetPitch(pitch_);
}

// Component::SetEnabled sets the enabled flag before calling this hook, which is what lets Play
// pass its CanPlay check here.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    RefreshVolumes();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Mathf::Clamp(pitch, MinPitch, MaxPitch);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    RefreshVolumes();
}

// Ends just the previous main voice, so one-shots play on. Without a clip, the old voice is still
// stopped and nothing replaces it.
void AudioSource::Play() {
    if (!CanPlay()) {
        return;
    }
    if (main_) {
        AudioBackend::Current().Stop(main_->id);
        main_.reset();
    }
    if (clip_) {
        main_ = StartVoice(*clip_, 1.0f, loop_);
    }
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (main_) {
        backend.Stop(main_->id);
        main_.reset();
    }
    for (const Voice& voice : oneShots_) {
        backend.Stop(voice.id);
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip || !CanPlay()) {
        return;
    }
    const double now = Time::unscaledTimeAsDouble();
    // Finished one-shots are dropped only here, which keeps the list from growing with each sound
    // played.
    std::erase_if(oneShots_, [now](const Voice& voice) { return voice.endTime <= now; });
    oneShots_.push_back(StartVoice(*oneShotClip, std::max(0.0f, volumeScale), false));
}

bool AudioSource::isPlaying() const {
    const double now = Time::unscaledTimeAsDouble();
    if (main_ && now < main_->endTime) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const Voice& voice) { return now < voice.endTime; });
}

AudioSource::Voice AudioSource::StartVoice(const AudioClip& playing, float volumeScale,
                                           bool looping) {
    Voice voice;
    voice.volumeScale = volumeScale;
    voice.id = AudioBackend::Current().Play(playing, EffectiveVolume(volumeScale), pitch_, looping);
    const double now = Time::unscaledTimeAsDouble();
    if (playing.length() <= 0.0f) {
        voice.endTime = now;  // an empty clip is over as soon as it starts
    } else if (looping) {
        voice.endTime = std::numeric_limits<double>::infinity();
    } else {
        // A 2 second clip at pitch 0.5 ends after 4 seconds. The end is fixed now, so a later
        // SetPitch does not move it. Clamping keeps the divisor at MinPitch or above.
        voice.endTime = now + static_cast<double>(playing.length()) / pitch_;
    }
    return voice;
}

// Muting sends zero but keeps each voice's own scale, so unmuting restores it: volume 0.5 with
// scale 1.5 returns to 0.75.
float AudioSource::EffectiveVolume(float volumeScale) const {
    return mute_ ? 0.0f : volume_ * volumeScale;
}

void AudioSource::RefreshVolumes() {
    AudioBackend& backend = AudioBackend::Current();
    if (main_) {
        backend.SetVolume(main_->id, EffectiveVolume(main_->volumeScale));
    }
    for (const Voice& voice : oneShots_) {
        backend.SetVolume(voice.id, EffectiveVolume(voice.volumeScale));
    }
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning("Cannot play a disabled audio source (on '" + object().name() + "')");
    return false;
}

}  // namespace stage
