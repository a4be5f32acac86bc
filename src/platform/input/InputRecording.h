#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace stage {

// One frame of a recorded session: how long it lasted and what was fed to Input before it.
struct InputFrame {
    float deltaTime = 0.0f;  // unscaled seconds handed to the frame loop
    std::vector<InputEvent> events;
    bool operator==(const InputFrame&) const = default;
};

// A session's input, frame by frame, with the seed of the global random generator: replaying
// the frames with the same seed plays the same session.
struct InputRecording {
    uint32_t seed = 0;
    std::string start;  // where the session began ("level 3"); empty in older recordings
    std::vector<InputFrame> frames;
    bool operator==(const InputRecording&) const = default;
};

// The file holds one JSON document per line: a header, then one line per frame.
//
//   {"format":"skyrope-input","version":1,"seed":42,"start":"level 3"}
//   {"dt":0.0166667,"events":[]}
//   {"dt":0.0166667,"events":[{"type":"mousePosition","position":[270,480]},
//                             {"type":"mouseButton","button":0,"down":true}]}
//
// Event types: "mouseButton" (button 0-4, down), "mousePosition" (position), "touch" (finger,
// position, phase: "Began", "Moved", "Stationary", "Ended" or "Canceled"), "key" (key by its
// KeyCode name, down), "text" (text), "touchSupport" (supported).
class InputRecordingFormat {
public:
    static std::string HeaderLine(uint32_t seed, const std::string& start = "");
    static std::string FrameLine(const InputFrame& frame);

    // A whole recording; nullopt with `error` naming the line and what is wrong with it.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view label,
                                               std::string& error);
    static std::optional<InputRecording> ReadFile(const std::string& path, std::string& error);
};

}  // namespace stage
