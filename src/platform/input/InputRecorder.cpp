/*
 * Writes a header and then one line per frame to a recording file. Start opens the file and hooks
 * RecordFrame to the end of every frame, and Stop undoes both. Open, RecordFrame and Close also
 * work without the hook, for a caller that supplies the frames itself.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"

namespace stage {

InputRecorder::~InputRecorder() {
    Stop();
}

bool InputRecorder::Open(const std::string& path, uint32_t seed, const std::string& start) {
    Close();
    file_.open(path, std::ios::out | std::ios::trunc);
    if (file_.is_open()) {
        file_ << InputRecordingFormat::HeaderLine(seed, start) << '\n';
        file_.flush();
    }
    if (!file_.is_open() || !file_) {
        Log::Error("Cannot record input to " + path + ": the file cannot be written");
        file_.close();
        return false;
    }
    path_ = path;
    return true;
}

void InputRecorder::RecordFrame(float deltaTime, const std::vector<InputEvent>& events) {
    if (!file_.is_open()) {
        return;
    }
    file_ << InputRecordingFormat::FrameLine({deltaTime, events}) << '\n';
    file_.flush();
    if (!file_) {
        // A full disk: keep the frames written so far and play on without recording.
        Log::Error("Stopped recording input to " + path_ + ": the file cannot be written");
        // With the file closed, later calls return at the top, so the error is logged once; the
        // hook stays until Stop.
        file_.close();
    }
}

void InputRecorder::Close() {
    if (file_.is_open()) {
        file_.close();
    }
}

bool InputRecorder::Start(const std::string& path, uint32_t seed, const std::string& start) {
    // A second Start must first drop the earlier hook, or each frame would be recorded twice.
    Stop();
    if (!Open(path, seed, start)) {
        return false;
    }
    // The hook captures this, so it must be removed before the recorder goes away; the destructor
    // does so through Stop.
    hookId_ = Engine::AddHook(FramePhase::EndOfFrame, [this] {
        RecordFrame(Time::unscaledDeltaTime(), Input::frameEvents());
    });
    return true;
}

void InputRecorder::Stop() {
    if (hookId_ != 0) {
        Engine::RemoveHook(hookId_);
        hookId_ = 0;
    }
    Close();
}

}  // namespace stage
