#pragma once

#include <deque>
#include <string>

#include "framework/StageSingleton.h"
#include "platform/core/Sequence.h"
#include "platform/device/HttpDownloader.h"

// Downloads the promoted videos into the data folder, one at a time and in the order asked, so
// that a video shown once plays from its local copy the next time. Lives across scene loads.
//
// A download goes to a temporary file beside the copy and is renamed into place only once it is
// whole, so a failed or interrupted download never leaves a partial file that would count as the
// local copy.
class CrossPromoDownloadManager : public Morva::StageSingleton<CrossPromoDownloadManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};
    static constexpr const char* VideoExtension = ".mp4";
    static constexpr const char* PartialExtension = ".part";

    // The local copy's full path: the address's Base64 text, '/' written as '_', then ".mp4",
    // directly in the persistent data folder.
    static std::string UrlToVideoPath(const std::string& url);
    static bool IsVideoExist(const std::string& url);
    // Queues the address, unless it is queued already or has a local copy.
    static void DownloadVideo(const std::string& url);

    void Start() override;

    std::deque<std::string> videoUrls;  // waiting to be downloaded, oldest first
    // Bounds of one download: a promoted video is small.
    stage::HttpOptions downloadOptions{
        .connectTimeoutSeconds = 15, .timeoutSeconds = 120, .maxBytes = 32u * 1024u * 1024u};

private:
    stage::Sequence DownloadLoop();
    stage::Sequence CDownloadVideo(std::string url, std::string downloadPath);
};
