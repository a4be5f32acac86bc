#include "platform/device/VideoPlayer.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void VideoPlayer::Fields(FieldVisitor& f) {
    f("url", url_);
    f("isLooping", isLooping_);
    f("playOnAwake", playOnAwake_);
    f("length", length_);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_ && !url_.empty()) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::SetUrl(std::string url) {
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (state_ == State::Idle) {
        state_ = State::Preparing;
        preparedAfterFrame_ = Time::frameCount();
    }
}

void VideoPlayer::Play() {
    if (state_ == State::Playing) {
        return;
    }
    if (state_ == State::Prepared) {
        if (time_ >= length_) {
            time_ = 0.0;  // played to its end before: from the start again
        }
        state_ = State::Playing;
        return;
    }
    playWhenPrepared_ = true;
    Prepare();
}

void VideoPlayer::Stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::Update() {
    if (state_ == State::Preparing && Time::frameCount() > preparedAfterFrame_) {
        FinishPreparing();
    } else if (state_ == State::Playing) {
        Advance();
    }
}

std::string VideoPlayer::SourceProblem() const {
    if (url_.empty()) {
        return "no video source";
    }
    if (StartsWith(url_, "http://") || StartsWith(url_, "https://")) {
        return Application::InternetReachability() == NetworkReachability::NotReachable
                   ? "no network to stream " + url_
                   : "";
    }
    std::string path = url_;
    if (StartsWith(path, "file://")) {
        path.erase(0, 7);
    } else if (path.find("://") != std::string::npos) {
        return "cannot play the address " + url_;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? "" : "no video file at " + path;
}

void VideoPlayer::FinishPreparing() {
    const std::string problem = SourceProblem();
    if (!problem.empty()) {
        Stop();
        errorReceived.Invoke(*this, problem);
        return;
    }
    state_ = playWhenPrepared_ ? State::Playing : State::Prepared;
    playWhenPrepared_ = false;
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::Advance() {
    time_ += Time::unscaledDeltaTime();
    if (time_ < length_) {
        return;
    }
    if (isLooping_ && length_ > 0.0f) {
        time_ -= length_ * static_cast<int>(time_ / length_);
    } else {
        time_ = length_;
        state_ = State::Prepared;
    }
    loopPointReached.Invoke(*this);
}

}  // namespace stage
