/*
 * Records each requested voice in a queue instead of sounding it. Stopping marks the record rather
 * than removing it, so its settings can still be inspected.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace stage {
namespace {

constexpr size_t KeptVoices = 4096;  // a long headless run must not grow without end

}  // namespace

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    const VoiceId id = NextVoiceId();
    voices_.push_back({id, clip.path(), volume, pitch, loop, false});
    if (voices_.size() > KeptVoices) {
        // The oldest record goes first, stopped or not. A later SetVolume or Stop with its id
        // finds nothing and does nothing.
        voices_.pop_front();
    }
    return id;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->stopped = true;
    }
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

}  // namespace stage
