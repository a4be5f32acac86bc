/*
 * Loads sound clips by asset path and shares them through one cache. Load answers from the cache
 * when it can; otherwise LoadUncached checks the path, reads the file's info and builds the clip.
 * A clip field in a scene goes through the same Load.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace stage {
namespace {

// Failed loads stay in the cache as null, so each bad path is reported once.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

std::shared_ptr<AudioClip> LoadUncached(std::string_view path) {
    // Checked before the path is joined to the assets folder, so a refused name never reaches the
    // disk.
    if (!Resources::IsSafeName(path)) {
        Log::Error("Sound refused, its path leaves the assets folder: " + std::string(path));
        return nullptr;
    }
    const std::string fullPath = JoinPath(Application::AssetsPath(), path);
    std::string error;
    const auto info = ReadAudioFileInfo(fullPath, error);
    if (!info) {
        Log::Error("Sound " + fullPath + ": " + error + "; it stays silent");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(path), fullPath, *info);
}

}  // namespace

AudioClip::AudioClip(std::string path, std::string fullPath, AudioFileInfo info)
    : path_(std::move(path)), fullPath_(std::move(fullPath)), info_(info) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    // The cache's transparent comparison lets a string_view be looked up without building a
    // string. A null found here is an earlier failure and is returned as it is.
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto clip = LoadUncached(path);
    cache.emplace(std::string(path), clip);
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere live on through their shared pointers, but the next Load of a
    // path makes a new object and tries failed paths again.
    Cache().clear();
}

std::string AudioClip::name() const {
    return std::filesystem::path(path_).stem().string();
}

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& v,
                                                  std::shared_ptr<AudioClip>& out, LoadContext&) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) {
        detail::FieldTypeError("the path of a sound file", v);
    }
    const std::string path = v.get<std::string>();
    // An empty path means no clip, as null does, and skips Load so that nothing is logged or
    // cached.
    out = path.empty() ? nullptr : AudioClip::Load(path);
}

}  // namespace stage
