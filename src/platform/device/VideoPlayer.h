#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace stage {

// Plays a video from a file path or a web address, in the engine's usual shape: Prepare, then
// Play; isPrepared, isPlaying and time; events when preparing is done, when the end (the loop
// point) is reached and when the source cannot be played.
//
// This build decodes no video: the player stands in for one by timing `length` seconds of real
// time. Preparing takes one frame and succeeds for a file that exists (a path, or a file://
// address) and, while the device reports a network, for an http or https address (as streaming
// would); anything else raises errorReceived and leaves the player unprepared. Play on an
// unprepared player prepares it first and starts once prepared. Stop rewinds and unprepares;
// disabling the player stops it.
class VideoPlayer : public Component {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& url() const { return url_; }
    // A new source stops and unprepares the player.
    void SetUrl(std::string url);
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool looping) { isLooping_ = looping; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }

    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool isPlaying() const { return state_ == State::Playing; }
    // Seconds into the video.
    double time() const { return time_; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

private:
    enum class State { Idle, Preparing, Prepared, Playing };

    // Why the source cannot be played; empty when it can.
    std::string SourceProblem() const;
    void FinishPreparing();
    void Advance();

    // Authored
    std::string url_;  // a file path or an http(s) address
    bool isLooping_ = false;
    bool playOnAwake_ = true;
    float length_ = 15.0f;  // seconds the stand-in plays

    // Run-time
    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    uint64_t preparedAfterFrame_ = 0;  // preparing ends in a later frame than it began
    double time_ = 0.0;
};

}  // namespace stage
