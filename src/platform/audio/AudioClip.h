#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioFileInfo.h"
#include "platform/core/FieldVisitor.h"

namespace stage {

// A sound file of the game's assets (WAV or Ogg Vorbis), named by its path under the assets
// folder ("sounds/dude_enter.wav"). Loading reads only the file's headers, for its length; the
// audio backend decodes the samples when the clip first plays. Clips are shared: fields and
// sources hold a std::shared_ptr<AudioClip>, and an empty one is silence.
class AudioClip {
public:
    AudioClip(std::string path, std::string fullPath, AudioFileInfo info);

    // The clip of that asset path, loaded once and shared. A missing or unreadable file, or a
    // path that leaves the assets folder, is logged once with its path and gives null (silence).
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static void ClearCache();

    const std::string& path() const { return path_; }          // as authored
    const std::string& fullPath() const { return fullPath_; }  // on disk
    std::string name() const;                                  // the file name without extension
    float length() const { return info_.length(); }            // seconds at pitch 1
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    int64_t samples() const { return info_.sampleFrames; }

private:
    std::string path_;
    std::string fullPath_;
    AudioFileInfo info_;
};

// A clip field is the asset path as a text, or null for none: "clip": "sounds/dude_enter.wav".
// A clip that cannot be loaded is logged and left empty, so the scene still loads.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<AudioClip>& out, LoadContext&);
};

}  // namespace stage
