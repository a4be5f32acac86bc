#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/PictureTexture.h"

namespace stage {

// Plays a video from a file path or an http(s) address into its texture (show it with a
// RawImage), in the engine's usual shape: Prepare, then Play; isPrepared, isPlaying and time;
// events when preparing is done (the first picture is in the texture), when the end (the loop
// point) is reached and when the source cannot be played.
//
// A worker thread reads and decodes a few pictures ahead; the player shows each when its time
// comes, on the main thread. The decoder's libraries load when the first video is prepared; when
// they are missing the log says so once and every source reports an error. Play on an unprepared
// player prepares it first and starts once prepared. Stop rewinds and unprepares; disabling the
// player stops it. There is no sound.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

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

    // Whether this device can decode videos at all; loads the decoder's libraries.
    static bool CanDecode();

    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool isPlaying() const { return state_ == State::Playing; }
    // Seconds into the video.
    double time() const { return time_; }
    // Where the pictures go; the same texture for the player's life.
    const std::shared_ptr<PictureTexture>& texture() const { return texture_; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

private:
    enum class State { Idle, Preparing, Prepared, Playing };
    class Reader;

    // Why the source cannot be played, checked before any decoding; empty when it may be.
    std::string SourceProblem() const;
    void StartReading();
    void FinishPreparing();
    void Advance();
    void Fail(const std::string& problem);

    // Authored
    std::string url_;  // a file path or an http(s) address
    bool isLooping_ = false;
    bool playOnAwake_ = true;

    // Run-time
    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    bool atEnd_ = false;  // played to its end and not looping
    double time_ = 0.0;
    std::unique_ptr<Reader> reader_;
    std::shared_ptr<PictureTexture> texture_;
};

}  // namespace stage
