/*
 * Holds the one installed audio backend and hands out voice ids.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"

namespace stage {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    // Built on the first call, so Current has a backend even before any Install.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Installed();
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

VoiceId AudioBackend::NextVoiceId() {
    static VoiceId next = 0;
    // Counts up before returning, so the first id is 1 and 0 stays free for none.
    return ++next;
}

}  // namespace stage
