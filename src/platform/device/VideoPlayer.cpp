/*
 * Plays one video by splitting the work between a decoding thread and the main thread's Update.
 * Prepare checks the source, makes a decoder and hands it to a Reader, whose thread opens the
 * source and fills a short queue of pictures. While preparing, Update polls for the first picture
 * or an error; while playing, it advances a clock and puts the latest due picture into the
 * texture. The reader lives from a successful start until Stop, so Prepared and Playing both imply
 * that one exists.
 */
#include "platform/device/VideoPlayer.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/VideoDecoder.h"

namespace stage {
namespace {

// Bounds the memory spent on decoded pictures: with three queued the thread sleeps until TakeDue
// or Rewind makes room.
constexpr size_t PicturesAhead = 3;  // decoded and waiting to be shown

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsWebAddress(std::string_view url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

// A file:// address is read as the plain path it names.
std::string PathOf(std::string url) {
    if (StartsWith(url, "file://")) {
        url.erase(0, 7);
    }
    return url;
}

}  // namespace

// Reads the video on a thread of its own, a few pictures ahead of the one shown. Everything the
// thread and the player share sits behind the mutex; the thread never touches the engine.
class VideoPlayer::Reader {
public:
    Reader(std::unique_ptr<VideoDecoder> decoder, std::string source)
        : decoder_(std::move(decoder)),
          thread_([this, source = std::move(source)] { Run(source); }) {}
    ~Reader() {
        {
            // Set under the lock so that the thread cannot test its wait condition, miss the
            // change and then sleep through the notification.
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The thread looks at stop_ only between pictures, so the join waits for an Open, Next or
        // Rewind already running.
        thread_.join();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The last picture due at `time`, if one is; the ones before it are skipped.
    std::optional<VideoFrame> TakeDue(double time) {
        std::optional<VideoFrame> due;
        {
            const std::lock_guard lock(mutex_);
            // With pictures at 0.00, 0.04 and 0.08 and a time of 0.05, the first two leave the
            // queue and the one at 0.04 is returned.
            while (!pictures_.empty() && pictures_.front().time <= time) {
                due = std::move(pictures_.front());
                pictures_.pop_front();
            }
        }
        if (due) {
            wake_.notify_all();
        }
        return due;
    }
    bool HasPicture() {
        const std::lock_guard lock(mutex_);
        return !pictures_.empty();
    }
    // Read to the end and every picture taken.
    bool Finished() {
        // The end alone is not enough, since the last pictures may still be queued when the
        // decoder runs out.
        const std::lock_guard lock(mutex_);
        return ended_ && pictures_.empty();
    }
    std::string Error() {
        const std::lock_guard lock(mutex_);
        return error_;
    }
    // Only leaves a request, because the decoder is used by the reading thread alone. The player
    // calls this once Finished is true, when nothing is being decoded, so no old picture can slip
    // in after the clear. Resetting ended_ here keeps Finished false until the thread has rewound.
    void Rewind() {
        {
            const std::lock_guard lock(mutex_);
            rewind_ = true;
            ended_ = false;
            pictures_.clear();
        }
        wake_.notify_all();
    }

private:
    void Run(const std::string& source) {
        std::string error;
        // A source that will not open ends the thread at once; the player learns of it through
        // Finished and Error.
        if (!decoder_->Open(source, error)) {
            const std::lock_guard lock(mutex_);
            error_ = error;
            ended_ = true;
            return;
        }
        for (;;) {
            bool rewind = false;
            {
                std::unique_lock lock(mutex_);
                // A rewind gets through even after the end of the video, which is how a finished
                // reader starts again. Otherwise the thread sleeps while the queue is full or the
                // video is over.
                wake_.wait(lock, [this] {
                    return stop_ || rewind_ || (!ended_ && pictures_.size() < PicturesAhead);
                });
                if (stop_) {
                    return;
                }
                rewind = rewind_;
                rewind_ = false;
            }
            // The decoder runs without the lock, here and for Next, so the main thread never waits
            // for decoding when it takes a picture.
            if (rewind) {
                const bool back = decoder_->Rewind(error);
                const std::lock_guard lock(mutex_);
                // A failed rewind counts as the end, so the thread goes back to sleep instead of
                // reading on.
                ended_ = !back;
                if (!back) {
                    error_ = error;
                }
                continue;
            }
            VideoFrame picture;
            const bool read = decoder_->Next(picture, error);
            const std::lock_guard lock(mutex_);
            if (read) {
                pictures_.push_back(std::move(picture));
            } else {
                // The normal end and a broken video both arrive here; only the error text tells
                // them apart.
                ended_ = true;
                error_ = error;
            }
        }
    }

    std::unique_ptr<VideoDecoder> decoder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<VideoFrame> pictures_;
    std::string error_;
    bool ended_ = false;
    bool rewind_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once everything above exists
};

VideoPlayer::VideoPlayer() : texture_(std::make_shared<PictureTexture>()) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Fields(FieldVisitor& f) {
    f("url", url_);
    f("isLooping", isLooping_);
    f("playOnAwake", playOnAwake_);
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

bool VideoPlayer::CanDecode() {
    return CanDecodeVideos();
}

void VideoPlayer::Prepare() {
    // A call while preparing or already prepared changes nothing. After a failure the state is
    // Idle again, so preparing can be retried.
    if (state_ != State::Idle) {
        return;
    }
    state_ = State::Preparing;
    if (const std::string problem = SourceProblem(); !problem.empty()) {
        Fail(problem);
        return;
    }
    StartReading();
}

void VideoPlayer::Play() {
    if (state_ == State::Playing) {
        return;
    }
    if (state_ == State::Prepared) {
        if (atEnd_) {
            reader_->Rewind();  // played to its end before: from the start again
            atEnd_ = false;
            time_ = 0.0;
        }
        state_ = State::Playing;
        return;
    }
    // When preparing is already under way, Prepare returns at once and this flag alone makes
    // FinishPreparing go on to Playing. If preparing fails, Stop clears it.
    playWhenPrepared_ = true;
    Prepare();
}

void VideoPlayer::Stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    atEnd_ = false;
    time_ = 0.0;
    // Destroying the reader joins its thread, so no decoding for this player goes on after Stop.
    reader_.reset();
}

void VideoPlayer::Update() {
    if (state_ == State::Preparing) {
        FinishPreparing();
    } else if (state_ == State::Playing) {
        Advance();
    }
}

std::string VideoPlayer::SourceProblem() const {
    if (url_.empty()) {
        return "no video source";
    }
    if (IsWebAddress(url_)) {
        return Application::InternetReachability() == NetworkReachability::NotReachable
                   ? "no network to stream " + url_
                   : "";
    }
    // Other schemes are refused here; a plain path has no "://" and goes on to the file check.
    if (url_.find("://") != std::string::npos && !StartsWith(url_, "file://")) {
        return "cannot play the address " + url_;
    }
    const std::string path = PathOf(url_);
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined is reported
    // as a missing file.
    return std::filesystem::is_regular_file(path, error) ? "" : "no video file at " + path;
}

// The decoder's libraries are looked for only now, when a video is first asked for.
void VideoPlayer::StartReading() {
    std::string why;
    std::unique_ptr<VideoDecoder> decoder = MakeVideoDecoder(why);
    if (!decoder) {
        static bool logged = false;
        if (!logged) {
            Log::Error(
                "Videos cannot play: FFmpeg's libraries (libavformat, libavcodec, "
                "libswscale, libavutil) could not be loaded: " +
                why);
            logged = true;
        }
        Fail("no video decoder: " + why);
        return;
    }
    reader_ =
        std::make_unique<Reader>(std::move(decoder), IsWebAddress(url_) ? url_ : PathOf(url_));
}

// Prepared once the first picture is decoded and in the texture.
void VideoPlayer::FinishPreparing() {
    if (!reader_) {
        return;
    }
    if (reader_->HasPicture()) {
        // Takes only what is due at 0; a picture with a later time stays queued for Advance.
        if (std::optional<VideoFrame> first = reader_->TakeDue(0.0)) {
            texture_->Set(first->width, first->height, std::move(first->rgba));
        }
        time_ = 0.0;
        state_ = playWhenPrepared_ ? State::Playing : State::Prepared;
        playWhenPrepared_ = false;
        // Invoked last, with the state settled, so a handler may call Play or Stop itself.
        prepareCompleted.Invoke(*this);
        return;
    }
    if (reader_->Finished()) {
        // A copy, because Fail destroys the reader that holds the original.
        const std::string error = reader_->Error();
        Fail(error.empty() ? "no pictures in " + url_ : error);
    }
}

void VideoPlayer::Advance() {
    time_ += Time::unscaledDeltaTime();
    if (std::optional<VideoFrame> due = reader_->TakeDue(time_)) {
        texture_->Set(due->width, due->height, std::move(due->rgba));
    }
    if (!reader_->Finished()) {
        return;
    }
    if (isLooping_) {
        reader_->Rewind();
        // The clock restarts at 0; whatever ran past the last picture is not carried over.
        time_ = 0.0;
    } else {
        state_ = State::Prepared;
        atEnd_ = true;
    }
    // Raised on each loop as well as at the final end. Without looping the player is already
    // Prepared with atEnd_ set, so a handler that calls Play starts it over.
    loopPointReached.Invoke(*this);
}

void VideoPlayer::Fail(const std::string& problem) {
    // Stopping first means a handler finds the player Idle and can give it another source.
    Stop();
    errorReceived.Invoke(*this, problem);
}

}  // namespace stage
