#pragma once

#include <deque>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace stage {

// Plays nothing and remembers the voices it was asked for (the latest few thousand), for tests.
class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clipPath;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool stopped = false;
    };

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

    // The voices started, oldest first.
    const std::deque<Voice>& voices() const { return voices_; }

private:
    Voice* Find(VoiceId id);

    std::deque<Voice> voices_;
};

}  // namespace stage
