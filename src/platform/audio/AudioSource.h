#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace stage {

// Plays clips from its object. Play() plays `clip` from the start (restarting it), PlayOneShot
// adds a sound on top; Stop() ends both. isPlaying() follows the clip's length at the pitch it
// started with, on the real-time frame clock, whether or not a device makes the sound, so game
// logic and replays behave the same on every machine. Volume and mute act on playing sounds at
// once; pitch, loop and clip take effect at the next Play.
//
// As the engine's usual audio source, playOnAwake (default true) plays the clip each time the
// source is enabled, and disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    static constexpr float MinPitch = 0.1f;  // pitch is clamped into [MinPitch, MaxPitch]
    static constexpr float MaxPitch = 3.0f;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped into [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    // Plays `oneShotClip` once at volume() * volumeScale, beside whatever already plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // The clip or a one-shot is still sounding.
    bool isPlaying() const;

private:
    struct Voice {
        VoiceId id = 0;
        double endTime = 0.0;  // real time at which it falls silent; infinity when looping
        float volumeScale = 1.0f;
    };

    Voice StartVoice(const AudioClip& playing, float volumeScale, bool looping);
    float EffectiveVolume(float volumeScale) const;
    void RefreshVolumes();
    bool CanPlay() const;

    // Authored
    std::shared_ptr<AudioClip> clip_;  // the main clip, for Play
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    // Run-time
    std::optional<Voice> main_;    // the clip started by Play
    std::vector<Voice> oneShots_;  // still sounding or not yet pruned
};

}  // namespace stage
