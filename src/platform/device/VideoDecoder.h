#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// One decoded picture: RGBA bytes, top row first, and when it is due, in seconds from the start.
struct VideoFrame {
    int width = 0;
    int height = 0;
    double time = 0.0;
    std::vector<uint8_t> rgba;
};

// Reads the pictures of one video, in order. Made for a worker thread: nothing here touches the
// engine, logs or waits on the main thread.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    // Opens a file path or an http(s) address; false with `error` filled when it cannot.
    virtual bool Open(const std::string& source, std::string& error) = 0;
    // The next picture; false at the end of the video (or on a broken one, with `error`).
    virtual bool Next(VideoFrame& frame, std::string& error) = 0;
    // Back to the first picture.
    virtual bool Rewind(std::string& error) = 0;
};

// The decoder of this build: Debian's FFmpeg libraries, loaded with dlopen on first use (they pull
// in dozens of shared libraries, so a game that plays no video never loads them). Null, with
// `why` filled, when the libraries cannot be loaded; call from the main thread.
std::unique_ptr<VideoDecoder> MakeVideoDecoder(std::string& why);
// Whether MakeVideoDecoder can make one on this device (its libraries load).
bool CanDecodeVideos();

}  // namespace stage
