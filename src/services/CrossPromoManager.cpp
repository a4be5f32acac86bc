/*
 * Plays one saved promoted video, picked at random, and merges newly configured ones into the
 * saved lists. Start loads the lists and launches CheckRemoteConfig, which refreshes them through
 * CheckNewVideos, picks an index and hands ShowVideo either a local path or the address. The two
 * lists run in parallel, so the picked index also finds the store link when GoToMarket is called
 * later.
 */
#include "services/CrossPromoManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "services/CrossPromoDownloadManager.h"
#include "services/FirebaseSDKManager.h"

using Morva::MorDataManager;

void CrossPromoManager::Fields(stage::FieldVisitor& fields) {
    fields("myVideoPlayer", myVideoPlayer);
    fields("crossPromoPanel", crossPromoPanel);
    fields("gotoMarketButton", gotoMarketButton);
    fields("videoImage", videoImage);
}

void CrossPromoManager::Start() {
    if (gotoMarketButton) {
        gotoMarketButton->onClick().Subscribe([this] { GoToMarket(); });
    }
    if (videoImage && myVideoPlayer) {
        videoImage->SetTexture(myVideoPlayer->texture());
    }
    videoUrls = MorDataManager::GetStringList(VideoUrlsKey);
    marketLinks = MorDataManager::GetStringList(MarketLinksKey);
    if (crossPromoPanel) {
        crossPromoPanel->SetActive(false);
    }
    StartSequence(CheckRemoteConfig());
}

void CrossPromoManager::GoToMarket() {
    // The index is -1 until a video is picked, so an early press does nothing. The upper bound is
    // taken from the links, not the videos, because that is the list read here: with 3 links,
    // indexes 0 to 2 pass.
    if (selectedVideoIdx >= 0 && selectedVideoIdx < static_cast<int>(marketLinks->size())) {
        stage::Application::OpenURL((*marketLinks)[static_cast<size_t>(selectedVideoIdx)]);
    }
}

bool CrossPromoManager::HasInternetConnection() {
    return stage::Application::InternetReachability() != stage::NetworkReachability::NotReachable;
}

std::string CrossPromoManager::ReadCrossConfigJson() {
    return FirebaseSDKManager::RemoteConfigGetValue(RemoteKey);
}

// A new install has no saved videos and waits for the refresh; later ones show a saved video at
// once while the refresh runs beside it.
stage::Sequence CrossPromoManager::CheckRemoteConfig() {
    if (videoUrls->empty()) {
        co_await CheckNewVideos();
    } else {
        // The refresh may add entries while this sequence goes on. It only appends, so an index
        // picked below keeps pointing at the same video and link.
        StartSequence(CheckNewVideos());
    }
    if (videoUrls->empty()) {
        stage::Log::Info("Cross Promo: No Video Urls Found");
        co_return;
    }
    stage::Log::Info("CrossPromo: nVideos" + std::to_string(videoUrls->size()));
    selectedVideoIdx = stage::Random::Range(0, static_cast<int>(videoUrls->size()));
    // Copied, because a refresh running alongside can grow the list and move its strings while
    // this sequence waits in ShowVideo.
    const std::string url = (*videoUrls)[static_cast<size_t>(selectedVideoIdx)];
    if (CrossPromoDownloadManager::IsVideoExist(url)) {
        co_await ShowVideo(CrossPromoDownloadManager::UrlToVideoPath(url));
        co_return;
    }
    if (HasInternetConnection()) {
        // This only queues the address; the playback below does not wait for it.
        CrossPromoDownloadManager::DownloadVideo(url);
    }
    co_await ShowVideo(url);
}

stage::Sequence CrossPromoManager::CheckNewVideos() {
    stage::Log::Info("CrossPromo: Wait Firebase Fetch To Complete");
    // Counts down by each frame's game time: at 0.5 seconds a frame, 2.0 falls to 0 after four
    // frames and the wait ends.
    float timer = FetchWait;
    const auto fetched = [] {
        // Looked up anew on every check, so a service that appears during the wait is still
        // noticed.
        const FirebaseSDKManager* firebase = FirebaseSDKManager::Instance();
        return firebase != nullptr && firebase->fetchComplete;
    };
    while (!fetched() && timer > 0.0f && HasInternetConnection()) {
        timer -= stage::Time::deltaTime();
        co_await stage::NextFrame{};
    }
    stage::Log::Info("CrossPromo: Firebase Fetch Complete");
    // Runs however the wait ended: fetched, timed out or offline. If there is no value by then,
    // ReadNewVideos leaves the lists as they are.
    ReadNewVideos();
}

// Addresses are only ever added; one already saved adds nothing, not even its store link.
void CrossPromoManager::ReadNewVideos() {
    const std::string json = ReadCrossConfigJson();
    if (json.empty()) {
        stage::Log::Warning("CrossPromo: Empty JSON");
        return;
    }
    try {
        const nlohmann::json config = nlohmann::json::parse(json);
        const nlohmann::json& promoted = config.at("CrossPromo");
        if (!promoted.is_array()) {
            throw std::runtime_error("\"CrossPromo\" is not an array");
        }
        // New pairs are gathered here first and reach the saved lists only once the whole array
        // has been read. If the third entry lacks a key, the exception drops the first two as well
        // and the lists stay unchanged.
        std::vector<std::pair<std::string, std::string>> added;
        for (const nlohmann::json& entry : promoted) {
            const std::string url = entry.at("videoUrl").get<std::string>();
            const std::string market = entry.at("marketUrl").get<std::string>();
            // The second search catches an address repeated within the same config, which is not
            // in the saved list yet: of two equal entries, the first one's link is kept.
            const bool known =
                std::find(videoUrls->begin(), videoUrls->end(), url) != videoUrls->end() ||
                std::any_of(added.begin(), added.end(),
                            [&](const auto& a) { return a.first == url; });
            if (!known) {
                added.emplace_back(url, market);
            }
        }
        // Both lists grow in the same step, which keeps entry i of one matched to entry i of the
        // other.
        for (auto& [url, market] : added) {
            videoUrls->push_back(std::move(url));
            marketLinks->push_back(std::move(market));
        }
        MorDataManager::Save();
    } catch (const std::exception& error) {
        stage::Log::Error(std::string("CrossPromo: FireBase Parse Error2: ") + error.what());
    }
}

// The panel shows once the video is prepared. Where this device cannot decode videos at all, it
// shows with its still picture instead; any other failure leaves it hidden.
stage::Sequence CrossPromoManager::ShowVideo(std::string urlOrPath) {
    stage::Log::Info("Show Video: " + urlOrPath);
    if (!myVideoPlayer) {
        co_return;
    }
    // The flag is shared with the listener, and the listener leaves with this sequence: the screen
    // may be closed while the player is still preparing, and its error must then touch nothing.
    const auto failedFlag = std::make_shared<bool>(false);
    struct Listening {
        stage::Ref<stage::VideoPlayer> player;
        int id;
        // Runs on each co_return after the subscription, and also when the sequence is destroyed
        // in the middle of its wait. The player may be gone by then, hence the test.
        ~Listening() {
            if (player) {
                player->errorReceived.Unsubscribe(id);
            }
        }
    } const listening{myVideoPlayer, myVideoPlayer->errorReceived.Subscribe(
                                         [failedFlag](stage::VideoPlayer&, const std::string&) {
                                             *failedFlag = true;
                                         })};
    // Set only after the listener is in place, so an error raised as early as this call or Prepare
    // is still recorded.
    myVideoPlayer->SetUrl(urlOrPath);
    myVideoPlayer->Prepare();
    // The player is tested first because it can be destroyed during the wait; the later terms
    // would then have nothing to ask. The raw flag pointer stays valid because this frame holds
    // the shared one.
    co_await stage::WaitUntil{[this, failed = failedFlag.get()] {
        return !myVideoPlayer || *failed || myVideoPlayer->isPrepared();
    }};
    if (!myVideoPlayer) {
        co_return;
    }
    const bool failed = *failedFlag;
    if (failed && stage::VideoPlayer::CanDecode()) {
        co_return;
    }
    if (crossPromoPanel) {
        crossPromoPanel->SetActive(true);
    }
    if (!failed) {
        myVideoPlayer->Play();
    }
}
