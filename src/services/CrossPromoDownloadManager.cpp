/*
 * Fetches queued video addresses one by one into local files whose names are derived from the
 * address. DownloadVideo only appends to the queue; DownloadLoop, begun in Start, takes the oldest
 * address and waits for CDownloadVideo to finish before taking the next. No index of finished
 * videos is kept: a file at the derived path is the whole record.
 */
#include "services/CrossPromoDownloadManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/device/Base64.h"

std::string CrossPromoDownloadManager::UrlToVideoPath(const std::string& url) {
    std::string name = stage::Base64::Encode(url);
    // Base64 text may contain '/', which would otherwise split the name into folders.
    std::replace(name.begin(), name.end(), '/', '_');
    return stage::JoinPath(stage::Application::PersistentDataPath(), name + VideoExtension);
}

bool CrossPromoDownloadManager::IsVideoExist(const std::string& url) {
    // With an error code passed in, a failed lookup gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(UrlToVideoPath(url), error);
}

void CrossPromoDownloadManager::DownloadVideo(const std::string& url) {
    CrossPromoDownloadManager* manager = Instance();
    if (manager == nullptr || IsVideoExist(url)) {
        return;
    }
    std::deque<std::string>& queue = manager->videoUrls;
    if (std::find(queue.begin(), queue.end(), url) == queue.end()) {
        queue.push_back(url);
    }
}

void CrossPromoDownloadManager::Start() {
    StartSequence(DownloadLoop());
}

stage::Sequence CrossPromoDownloadManager::DownloadLoop() {
    for (;;) {
        if (videoUrls.empty()) {
            // Gives the frame back while there is nothing to do; without it the loop would never
            // return.
            co_await stage::NextFrame{};
            continue;
        }
        // Copied, since pop_front destroys the queue's own string.
        const std::string url = videoUrls.front();
        videoUrls.pop_front();
        co_await CDownloadVideo(url, UrlToVideoPath(url));
    }
}

stage::Sequence CrossPromoDownloadManager::CDownloadVideo(std::string url,
                                                          std::string downloadPath) {
    // For "x.mp4" this is "x.mp4.part", a name IsVideoExist does not look for.
    const std::string partial = downloadPath + PartialExtension;
    const stage::HttpDownloader::RequestPtr request =
        stage::HttpDownloader::Download(url, partial, {}, downloadOptions);
    // The frame holds the request; the condition only looks at it.
    const stage::HttpRequest* pending = request.get();
    co_await stage::WaitUntil{[pending] { return pending->isDone(); }};
    const stage::HttpResponse& response = request->response();
    // A failed address is not queued again here; it takes another DownloadVideo call to retry it.
    if (!response.ok) {
        stage::Log::Error("CrossPromo: Request Error = " + response.error);
        co_return;
    }
    stage::Log::Info("CrossPromo: Video Done - True");
    std::error_code error;
    std::filesystem::rename(partial, downloadPath, error);
    if (error) {
        stage::Log::Error("CrossPromo: the video could not be kept at " + downloadPath + ": " +
                          error.message());
        // Comes after the log line because it overwrites the error being reported.
        std::filesystem::remove(partial, error);
    }
}
