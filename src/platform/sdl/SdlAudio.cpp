#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/PitchResampler.h"
#include "platform/core/Log.h"

namespace stage {
namespace {

constexpr int Frequency = 44100;
constexpr int DeviceChannels = 2;
constexpr int ChunkSize = 1024;         // samples per mixing buffer: about 23 ms of latency
constexpr int MixChannels = 32;         // sounds at once; more are dropped
constexpr int PitchStepsPerUnit = 100;  // pitches are rounded to 0.01 and cached per step
// Resampled copies beyond this are dropped (all but those playing) before a new one is made.
constexpr size_t MaxResampledBytes = 64u * 1024u * 1024u;

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A chunk over samples we own (Mix_QuickLoad_RAW does not copy or free them).
struct ResampledChunk {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
};

// SDL_mixer behind the engine's audio interface. The device is opened in 16-bit stereo with no
// format changes allowed, so every decoded chunk holds interleaved int16 frames and can be
// resampled for pitch directly.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() : channelVoices_(Mix_AllocateChannels(MixChannels), 0) {}

    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [key, resampled] : resampled_) {
            Mix_FreeChunk(resampled.chunk);
        }
        for (auto& [path, chunk] : decoded_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        return PlayAs(NextVoiceId(), clip, volume, pitch, loop);
    }

    // Starts a sound under an id given out before the device was open.
    VoiceId PlayAs(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        const int channel = FreeChannel();
        if (chunk == nullptr || channel < 0) {
            return 0;
        }
        Mix_Volume(channel, ToMixVolume(volume));  // before it sounds, so it starts at its volume
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            return 0;
        }
        channelVoices_[channel] = voice;
        return voice;
    }

    void SetVolume(VoiceId voice, float volume) override {
        const int channel = ChannelOf(voice);
        if (channel >= 0) {
            Mix_Volume(channel, ToMixVolume(volume));
        }
    }

    void Stop(VoiceId voice) override {
        const int channel = ChannelOf(voice);
        if (channel >= 0) {
            Mix_HaltChannel(channel);
            channelVoices_[channel] = 0;
        }
    }

private:
    // A channel that has finished keeps its last voice id until it is reused; the id check keeps
    // a stale voice from stopping the next sound on that channel.
    int ChannelOf(VoiceId voice) const {
        for (size_t c = 0; c < channelVoices_.size(); ++c) {
            if (voice != 0 && channelVoices_[c] == voice && Mix_Playing(static_cast<int>(c))) {
                return static_cast<int>(c);
            }
        }
        return -1;
    }

    int FreeChannel() const {
        for (size_t c = 0; c < channelVoices_.size(); ++c) {
            if (!Mix_Playing(static_cast<int>(c))) {
                return static_cast<int>(c);
            }
        }
        return -1;
    }

    // The decoded clip, loaded once; a clip that does not decode is reported once.
    Mix_Chunk* Decoded(const AudioClip& clip) {
        const auto found = decoded_.find(clip.fullPath());
        if (found != decoded_.end()) {
            return found->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(clip.fullPath().c_str());
        if (chunk == nullptr) {
            Log::Error("Sound " + clip.fullPath() + " cannot be played (" + Mix_GetError() +
                       "); it stays silent");
        }
        decoded_.emplace(clip.fullPath(), chunk);
        return chunk;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        Mix_Chunk* decoded = Decoded(clip);
        const long step = std::lround(pitch * PitchStepsPerUnit);
        if (decoded == nullptr || step == PitchStepsPerUnit || step <= 0) {
            return decoded;
        }
        auto key = std::make_pair(clip.fullPath(), step);
        if (const auto found = resampled_.find(key); found != resampled_.end()) {
            return found->second.chunk;
        }
        if (resampledBytes_ > MaxResampledBytes) {
            DropIdleResampled();
        }
        const std::span<const int16_t> samples(reinterpret_cast<const int16_t*>(decoded->abuf),
                                               decoded->alen / sizeof(int16_t));
        ResampledChunk resampled;
        resampled.samples =
            ResampleForPitch(samples, DeviceChannels, static_cast<float>(step) / PitchStepsPerUnit);
        const Uint32 bytes = static_cast<Uint32>(resampled.samples.size() * sizeof(int16_t));
        resampled.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(resampled.samples.data()), bytes);
        if (resampled.chunk == nullptr) {
            return decoded;
        }
        resampledBytes_ += bytes;
        return resampled_.emplace(std::move(key), std::move(resampled)).first->second.chunk;
    }

    void DropIdleResampled() {
        for (auto it = resampled_.begin(); it != resampled_.end();) {
            if (IsPlaying(it->second.chunk)) {
                ++it;
                continue;
            }
            resampledBytes_ -= it->second.samples.size() * sizeof(int16_t);
            Mix_FreeChunk(it->second.chunk);
            it = resampled_.erase(it);
        }
    }

    bool IsPlaying(const Mix_Chunk* chunk) const {
        for (size_t c = 0; c < channelVoices_.size(); ++c) {
            if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == chunk) {
                return true;
            }
        }
        return false;
    }

    std::vector<VoiceId> channelVoices_;  // the voice last started on each channel
    std::map<std::string, Mix_Chunk*> decoded_;
    std::map<std::pair<std::string, long>, ResampledChunk> resampled_;
    size_t resampledBytes_ = 0;
};

bool Installed() {
    return dynamic_cast<SdlAudioBackend*>(&AudioBackend::Current()) != nullptr;
}

// Opens the device; on failure says why and leaves SDL's audio closed.
bool OpenDevice(std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // without it WAV still plays; an Ogg clip reports its own error
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, DeviceChannels, ChunkSize, nullptr, 0) != 0) {
        failure = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void ReportNoDevice(const std::string& failure) {
    Log::Warning("No audio device (" + failure + "): the game plays without sound");
}

// While the device opens on its own thread: sounds asked for meanwhile are silent, but the loops
// among them (the music) are kept, and start on the device under the same ids once it is open.
class OpeningAudioBackend final : public AudioBackend {
public:
    struct Loop {
        AudioClip clip;
        float volume = 1.0f;
        float pitch = 1.0f;
    };

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        const VoiceId voice = NextVoiceId();
        if (loop) {
            loops_.insert_or_assign(voice, Loop{clip, volume, pitch});
        }
        return voice;
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (const auto found = loops_.find(voice); found != loops_.end()) {
            found->second.volume = volume;
        }
    }
    void Stop(VoiceId voice) override { loops_.erase(voice); }

    const std::map<VoiceId, Loop>& loops() const { return loops_; }

private:
    std::map<VoiceId, Loop> loops_;
};

// An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error text)
// when its own threads end.
struct DeviceOpening {
    SDL_Thread* opener = nullptr;
    std::atomic<bool> done{false};
    bool opened = false;
    std::string failure;
};

DeviceOpening& Opening() {
    static DeviceOpening opening;
    return opening;
}

// Waits for the opening thread, if one runs; true when it opened the device.
bool JoinOpening() {
    DeviceOpening& opening = Opening();
    if (opening.opener == nullptr) {
        return false;
    }
    SDL_WaitThread(opening.opener, nullptr);
    opening.opener = nullptr;
    return opening.opened;
}

}  // namespace

void InstallSdlAudio() {
    // A device that failed once is not tried again: it would only repeat the driver's complaints.
    static bool failed = false;
    if (Installed() || failed || Opening().opener != nullptr) {
        return;
    }
    std::string failure;
    if (!OpenDevice(failure)) {
        failed = true;
        ReportNoDevice(failure);
        return;
    }
    AudioBackend::Install(std::make_unique<SdlAudioBackend>());
}

void StartOpeningSdlAudio() {
    DeviceOpening& opening = Opening();
    if (Installed() || opening.opener != nullptr) {
        return;
    }
    AudioBackend::Install(std::make_unique<OpeningAudioBackend>());
    opening.done = false;
    opening.opener = SDL_CreateThread(
        [](void* data) {
            auto& state = *static_cast<DeviceOpening*>(data);
            state.opened = OpenDevice(state.failure);
            state.done = true;
            return 0;
        },
        "audio device", &opening);
    if (opening.opener == nullptr) {
        ReportNoDevice(SDL_GetError());
        AudioBackend::Install(nullptr);
    }
}

bool FinishOpeningSdlAudio() {
    DeviceOpening& opening = Opening();
    if (opening.opener == nullptr) {
        return true;
    }
    if (!opening.done) {
        return false;
    }
    if (!JoinOpening()) {
        ReportNoDevice(opening.failure);
        AudioBackend::Install(nullptr);
        return true;
    }
    auto device = std::make_unique<SdlAudioBackend>();
    if (const auto* waiting = dynamic_cast<OpeningAudioBackend*>(&AudioBackend::Current())) {
        for (const auto& [voice, loop] : waiting->loops()) {
            device->PlayAs(voice, loop.clip, loop.volume, loop.pitch, true);
        }
    }
    AudioBackend::Install(std::move(device));
    return true;
}

void PauseSdlAudio(bool paused) {
    if (!Installed()) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void ShutdownSdlAudio() {
    if (JoinOpening()) {
        // Opened after the last frame: closed again without ever sounding.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!Installed() && dynamic_cast<OpeningAudioBackend*>(&AudioBackend::Current()) == nullptr) {
        return;
    }
    AudioBackend::Install(nullptr);
}

}  // namespace stage
