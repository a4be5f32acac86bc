/*
 * Decodes video files and streams into RGBA pictures through FFmpeg libraries opened at run time,
 * so the program can start without them. LoadApi fills one table of function pointers, and
 * MakeVideoDecoder hands it to each decoder. A caller must Open a source successfully before using
 * Next or Rewind. Next moves packets from the container to the codec until a picture comes out,
 * and Convert turns that picture into RGBA with a time in seconds. Failures are reported as text
 * and a false or null result.
 */
#include <dlfcn.h>

#include <cerrno>
#include <string>

#include "platform/device/VideoDecoder.h"

// Only the declarations come from FFmpeg's headers: nothing of FFmpeg is linked; the functions
// are looked up in the libraries of the same major versions when the first video plays.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace stage {
namespace {

// Two steps are needed: # turns its argument into text without expanding it, so STAGE_TEXT alone
// would give the name of the version macro, not its number.
#define STAGE_TEXT(x) #x
#define STAGE_VERSION_TEXT(x) STAGE_TEXT(x)

// At the limit one RGBA picture takes 4096 * 4096 * 4 bytes, which is 64 MiB.
constexpr int MaxSide = 4096;  // larger videos are refused rather than fill memory
// A stream that sends nothing for this long (microseconds) is given up.
constexpr const char* NetworkTimeout = "15000000";
// What a source may be read through: files and plain or secure HTTP, nothing else.
constexpr const char* Protocols = "file,http,https,tcp,tls,crypto";

// Each field takes its exact type from the FFmpeg header and must carry the function's own name,
// because STAGE_BIND uses one word for both the field and the symbol. A new function needs a field
// here and a bind in LoadApi; without the bind it stays null.
struct FfmpegApi {
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
};

// Opens one library and looks up the functions asked of it; `why` tells what was missing.
class Library {
public:
    Library(const char* name, std::string& why) : name_(name), why_(why) {
        // RTLD_NOW resolves the library's functions at once, so an unresolved one shows up here
        // and not in the middle of a video. RTLD_LOCAL keeps its symbols from serving libraries
        // loaded later.
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* error = dlerror();
            why_ += std::string(why_.empty() ? "" : "; ") + (error != nullptr ? error : name);
        }
    }
    template <typename Function>
    void Bind(const char* symbol, Function& function) {
        // The failed open is already in `why`; listing each function as well would bury the cause.
        if (handle_ == nullptr) {
            return;
        }
        function = reinterpret_cast<Function>(dlsym(handle_, symbol));
        if (function == nullptr) {
            why_ += std::string(why_.empty() ? "" : "; ") + name_ + " has no " + symbol;
        }
    }

private:
    const char* name_;
    // Shared by the Library objects of one load, so the messages collect in one text, parted by ";
    // ".
    std::string& why_;
    void* handle_ = nullptr;  // kept for the program's life
};

// Expects a local variable called api at the place of use.
#define STAGE_BIND(library, name) library.Bind(#name, api.name)

// Loads the four libraries once; null when any of them or any function is missing.
const FfmpegApi* LoadApi(std::string& why) {
    // Static, so that later calls can report the reason found by the first one.
    static std::string failure;
    // The static initialiser runs once, even when threads arrive together. Its outcome stays for
    // the life of the program: after a failure the libraries are not tried again.
    static const FfmpegApi* loaded = [] {
        static FfmpegApi api;
        Library util("libavutil.so." STAGE_VERSION_TEXT(LIBAVUTIL_VERSION_MAJOR), failure);
        STAGE_BIND(util, av_log_set_level);
        STAGE_BIND(util, av_dict_set);
        STAGE_BIND(util, av_dict_free);
        STAGE_BIND(util, av_strerror);
        STAGE_BIND(util, av_frame_alloc);
        STAGE_BIND(util, av_frame_free);
        STAGE_BIND(util, av_frame_unref);
        Library scale("libswscale.so." STAGE_VERSION_TEXT(LIBSWSCALE_VERSION_MAJOR), failure);
        STAGE_BIND(scale, sws_getCachedContext);
        STAGE_BIND(scale, sws_scale);
        STAGE_BIND(scale, sws_freeContext);
        Library codec("libavcodec.so." STAGE_VERSION_TEXT(LIBAVCODEC_VERSION_MAJOR), failure);
        STAGE_BIND(codec, avcodec_alloc_context3);
        STAGE_BIND(codec, avcodec_free_context);
        STAGE_BIND(codec, avcodec_parameters_to_context);
        STAGE_BIND(codec, avcodec_open2);
        STAGE_BIND(codec, avcodec_send_packet);
        STAGE_BIND(codec, avcodec_receive_frame);
        STAGE_BIND(codec, avcodec_flush_buffers);
        STAGE_BIND(codec, av_packet_alloc);
        STAGE_BIND(codec, av_packet_free);
        STAGE_BIND(codec, av_packet_unref);
        Library format("libavformat.so." STAGE_VERSION_TEXT(LIBAVFORMAT_VERSION_MAJOR), failure);
        STAGE_BIND(format, avformat_open_input);
        STAGE_BIND(format, avformat_find_stream_info);
        STAGE_BIND(format, av_find_best_stream);
        STAGE_BIND(format, av_read_frame);
        STAGE_BIND(format, av_seek_frame);
        STAGE_BIND(format, avformat_close_input);
        // All or nothing: a single missing function rejects the whole table, which is why the
        // decoder calls through it without null checks.
        if (!failure.empty()) {
            return static_cast<const FfmpegApi*>(nullptr);
        }
        // The player reports every failure itself; FFmpeg's own lines would come from the
        // reading thread, straight to standard error.
        api.av_log_set_level(AV_LOG_QUIET);
        return static_cast<const FfmpegApi*>(&api);
    }();
    // Replaces whatever the caller had in `why`; after a successful load it is empty.
    why = failure;
    return loaded;
}

class FfmpegVideoDecoder final : public VideoDecoder {
public:
    explicit FfmpegVideoDecoder(const FfmpegApi& api) : api_(api) {}
    // Also runs after an Open that stopped halfway. The pointers not yet set are still null, and
    // these FFmpeg functions accept that.
    ~FfmpegVideoDecoder() override {
        api_.sws_freeContext(scaler_);
        api_.av_frame_free(&frame_);
        api_.av_packet_free(&packet_);
        api_.avcodec_free_context(&codec_);
        api_.avformat_close_input(&format_);
    }
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    // Call it once per decoder: the codec, packet and frame pointers are assigned without freeing
    // earlier ones. On false, `error` holds the reason and the destructor frees what was made.
    bool Open(const std::string& source, std::string& error) override {
        AVDictionary* options = nullptr;
        api_.av_dict_set(&options, "protocol_whitelist", Protocols, 0);
        api_.av_dict_set(&options, "rw_timeout", NetworkTimeout, 0);
        const int opened = api_.avformat_open_input(&format_, source.c_str(), nullptr, &options);
        // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or
        // not the opening worked.
        api_.av_dict_free(&options);
        if (opened < 0) {
            error = "cannot open " + source + ": " + ErrorText(opened);
            return false;
        }
        // Reads some packets ahead, because some formats do not give the picture size and codec
        // details in their header.
        if (const int found = api_.avformat_find_stream_info(format_, nullptr); found < 0) {
            error = "cannot read " + source + ": " + ErrorText(found);
            return false;
        }
        const AVCodec* decoder = nullptr;
        // The two -1 values leave the choice of stream to FFmpeg, which also picks a matching
        // decoder.
        stream_ = api_.av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || decoder == nullptr) {
            error = "no video to play in " + source;
            return false;
        }
        const AVStream& stream = *format_->streams[stream_];
        codec_ = api_.avcodec_alloc_context3(decoder);
        packet_ = api_.av_packet_alloc();
        frame_ = api_.av_frame_alloc();
        // The order counts: the stream's parameters must be in the codec context before it is
        // opened.
        if (codec_ == nullptr || packet_ == nullptr || frame_ == nullptr ||
            api_.avcodec_parameters_to_context(codec_, stream.codecpar) < 0 ||
            api_.avcodec_open2(codec_, decoder, nullptr) < 0) {
            error = "cannot decode the video in " + source;
            return false;
        }
        if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > MaxSide ||
            codec_->height > MaxSide) {
            error = "the video in " + source + " is not between 1 and 4096 pixels a side";
            return false;
        }
        timeBase_ = av_q2d(stream.time_base);
        // In ticks of the stream's time base. Convert subtracts it, so that a stream starting at a
        // later timestamp still begins near 0 seconds.
        startTime_ = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
        return true;
    }

    // False means either the end or a failure. At the end `error` is left as it was, so a caller
    // that passes it in empty can tell the two apart.
    bool Next(VideoFrame& out, std::string& error) override {
        for (;;) {
            // Ask for a picture before reading: one packet may yield several pictures, or none
            // until later packets arrive.
            const int received = api_.avcodec_receive_frame(codec_, frame_);
            if (received == 0) {
                return Convert(out, error);
            }
            if (received == AVERROR_EOF) {
                return false;
            }
            if (received != AVERROR(EAGAIN)) {
                error = "the video is damaged: " + ErrorText(received);
                return false;
            }
            // Nothing is left to feed the decoder, so asking again would loop for ever.
            if (draining_) {
                return false;
            }
            // The decoder wants more: the next packet of the video, or the end of the file.
            if (api_.av_read_frame(format_, packet_) < 0) {
                // Any read failure ends the input in the same way as the end of the file; pictures
                // still inside the decoder are delivered first.
                draining_ = true;
                // A null packet tells the decoder to hand out the pictures it holds back, after
                // which it reports AVERROR_EOF.
                api_.avcodec_send_packet(codec_, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are read and dropped.
            if (packet_->stream_index == stream_) {
                api_.avcodec_send_packet(codec_, packet_);
            }
            // Each read gives the packet new data to hold, so it is released whether it was used
            // or not.
            api_.av_packet_unref(packet_);
        }
    }

    bool Rewind(std::string& error) override {
        // startTime_ fits here because a seek with a stream index counts in that stream's time
        // base. The flag picks a key frame at or before that time, where decoding can begin.
        const int sought = api_.av_seek_frame(format_, stream_, startTime_, AVSEEK_FLAG_BACKWARD);
        if (sought < 0) {
            error = "cannot go back to the start: " + ErrorText(sought);
            return false;
        }
        // Drops pictures from before the jump and ends the drained state; without it a decoder
        // that reached the end would take no more packets.
        api_.avcodec_flush_buffers(codec_);
        draining_ = false;
        return true;
    }

private:
    // Fills `out` from frame_ and releases the frame on each way out. Width and height stay the
    // same, so only the pixel format changes.
    bool Convert(VideoFrame& out, std::string& error) {
        const int width = frame_->width;
        const int height = frame_->height;
        // Checked for each picture, since the size can change after Open has looked at it.
        if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
            api_.av_frame_unref(frame_);
            error = "a picture of the video has an unusable size";
            return false;
        }
        // Returns the same scaler while size and format stay the same; otherwise it frees the old
        // one and makes another. The result must therefore always replace scaler_.
        scaler_ = api_.sws_getCachedContext(
            scaler_, width, height, static_cast<AVPixelFormat>(frame_->format), width, height,
            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) {
            api_.av_frame_unref(frame_);
            error = "cannot turn the video's pictures into RGBA";
            return false;
        }
        out.width = width;
        out.height = height;
        // Four bytes a pixel: a 640 x 360 picture needs 921600 bytes.
        out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
        // RGBA keeps its channels together in one plane, so the other three stay empty. Rows
        // follow each other without padding: 2560 bytes each at width 640.
        uint8_t* const planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {width * 4, 0, 0, 0};
        api_.sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
        const int64_t pts = frame_->best_effort_timestamp;
        // With a time base of 1/90000 and a start of 9000, timestamp 99000 gives 1.0 second. A
        // picture without a timestamp repeats the time of the previous one.
        out.time =
            pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startTime_) * timeBase_ : lastTime_;
        lastTime_ = out.time;
        api_.av_frame_unref(frame_);
        return true;
    }

    std::string ErrorText(int code) const {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        api_.av_strerror(code, text, sizeof text);
        return text;
    }

    // Refers to the static table in LoadApi, which outlives every decoder.
    const FfmpegApi& api_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0.0;
    int64_t startTime_ = 0;
    double lastTime_ = 0.0;
    bool draining_ = false;  // the file is read to its end; the decoder gives what it holds
};

}  // namespace

// Null when FFmpeg cannot be used, with the reason in `why`. The decoder returned has no source
// yet.
std::unique_ptr<VideoDecoder> MakeVideoDecoder(std::string& why) {
    const FfmpegApi* api = LoadApi(why);
    if (api == nullptr) {
        return nullptr;
    }
    return std::make_unique<FfmpegVideoDecoder>(*api);
}

// The first call may load the libraries, and so takes longer than later ones.
bool CanDecodeVideos() {
    std::string why;
    return LoadApi(why) != nullptr;
}

}  // namespace stage
