#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace stage {

// Writes the session's input to a file as it is played (`--record FILE`), one line per frame,
// flushed every frame so that a crash keeps every frame before it.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates (or truncates) the file and writes its header. False, with the reason logged, when
    // the file cannot be written.
    // `start` says where the session begins ("level 3"), so a replay from elsewhere is refused.
    bool Open(const std::string& path, uint32_t seed, const std::string& start = "");
    void RecordFrame(float deltaTime, const std::vector<InputEvent>& events);
    void Close();
    bool isOpen() const { return file_.is_open(); }

    // Records every frame at its end (an EndOfFrame hook): the frame's length and what Input
    // applied at its start. Needs InstallInput. Stop (or destruction) removes the hook.
    bool Start(const std::string& path, uint32_t seed, const std::string& start = "");
    void Stop();

private:
    std::ofstream file_;
    std::string path_;
    int hookId_ = 0;
};

}  // namespace stage
