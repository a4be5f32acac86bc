#pragma once

#include <cstdint>
#include <memory>

namespace stage {

class AudioClip;

// A sound playing on the backend; 0 is none. Ids are never reused, so a stale id is harmless.
using VoiceId = uint64_t;

// Where sounds go. AudioSource decides what plays and for how long (from the clip's length and
// pitch, on the frame clock), so game logic behaves the same whatever the backend; a backend
// only makes the sound. The installed backend starts as the null backend (silence).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning; 0 when it cannot sound (no device, no free channel, a
    // clip that does not decode).
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Stopping a voice that already ended, or an id of another backend, does nothing.
    virtual void Stop(VoiceId voice) = 0;

    static AudioBackend& Current();
    // Replaces the backend (null installs the null backend). Voices of the old one are stopped
    // with it.
    static void Install(std::unique_ptr<AudioBackend> backend);

protected:
    static VoiceId NextVoiceId();
};

}  // namespace stage
