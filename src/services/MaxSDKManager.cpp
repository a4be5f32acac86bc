/*
 * Runs the adverts through one provider, made and started in OnAwake. Once the provider is
 * initialised, Setup shows the banner, subscribes to the events of the interstitial and the
 * rewarded video, and loads one of each. From then on the events drive the cycle: a closed or
 * undisplayable advert clears its showing flag and loads the next, and a failed load is tried
 * again later. The showing flags also stop the countdown in Update, and AdvertOnScreen passes them
 * on to the sound manager.
 */
#include "services/MaxSDKManager.h"

#include "framework/MorSequences.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "services/AdjustSDKManager.h"
#include "services/BuildSettings.h"
#include "services/CustomSceneManager.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/ServiceProviders.h"
#include "services/SoundManager.h"

bool MaxSDKManager::AdvertOnScreen() {
    if (!InstanceExists()) {
        return false;
    }
    const MaxSDKManager* manager = Instance();
    return manager->showingInter || manager->showingRewarded;
}

void MaxSDKManager::OnAwake() {
    // The provider is handed a reference to editorAdsManager, which is declared before provider_
    // and so is destroyed after it. Keep that order of members.
    provider_ = ServiceProviders::MakeAds(editorAdsManager);
    const bool ios = stage::Application::Platform() == "IPhonePlayer";
    interAdId = BuildSettings::Text(ios ? "IOSInterAdUnitId" : "AndInterId");
    rewardedAdId = BuildSettings::Text(ios ? "IOSRewardedAdUnitId" : "AndRewardedId");
    bannerAdId = BuildSettings::Text(ios ? "IOSBannerAdUnitId" : "AndBannerId");
    provider_->SetSdkKey(BuildSettings::Text("MaxSDKKey"));
    provider_->Initialise();
    provider_->initialised.Subscribe([this] { Setup(); });
    // A provider that finishes inside Initialise does so before the subscription above exists, so
    // its state is checked here as well. If both paths fire, setupDone keeps Setup from
    // subscribing twice.
    if (provider_->IsInitialised()) {
        Setup();
    }
    // Preload first touches this manager after the policy has been accepted, which is what this
    // consent rests on.
    provider_->SetHasUserConsent(true);
    SoundManager::SetAdvertOnScreen(&MaxSDKManager::AdvertOnScreen);
}

void MaxSDKManager::Setup() {
    if (setupDone) {
        return;
    }
    setupDone = true;
    provider_->CreateBanner(bannerAdId);
    provider_->ShowBanner(bannerAdId);
    SubscribeInter();
    LoadInter();
    SubscribeRewarded();
    LoadRewarded();
}

void MaxSDKManager::Update() {
    provider_->Update(stage::Time::unscaledDeltaTime());
    // Time in menus and time under an advert do not count. After an interstitial closes, the
    // player therefore gets the full 30 seconds of level time before IsInterTimerCompleted is true
    // again.
    if (!showingInter && !showingRewarded && CustomSceneManager::IsMissionScene()) {
        interCountDown -= stage::Time::unscaledDeltaTime();
    }
}

bool MaxSDKManager::IsInterReady() const {
    return provider_->IsInterstitialReady(interAdId);
}

void MaxSDKManager::ShowInter() {
    if (!IsInterReady()) {
        return;
    }
    // Set before the provider is called: if the display fails during that call, displayFailed
    // clears the flag, and setting it afterwards would leave it stuck at true.
    showingInter = true;
    provider_->ShowInterstitial(interAdId);
    AdjustSDKManager::SendInter();
    FacebookSDKManager::SendInter();
    FirebaseSDKManager::SendInter();
    interCountDown = InterInterval;
}

void MaxSDKManager::LoadInter() {
    provider_->LoadInterstitial(interAdId);
}

bool MaxSDKManager::IsRewardedReady() const {
    return provider_->IsRewardedReady(rewardedAdId);
}

void MaxSDKManager::ShowRewarded(RewardedCallback callback) {
    if (!IsRewardedReady()) {
        return;
    }
    rewardedCallback = std::move(callback);
    showingRewarded = true;
    provider_->ShowRewarded(rewardedAdId);
    AdjustSDKManager::SendRewarded();
    FirebaseSDKManager::SendRewarded();
    FacebookSDKManager::SendRewarded();
    interCountDown = InterInterval;
}

void MaxSDKManager::LoadRewarded() {
    provider_->LoadRewarded(rewardedAdId);
}

void MaxSDKManager::CheckAdInventory() {
    if (!IsInterReady()) {
        LoadInter();
    }
    if (!IsRewardedReady()) {
        LoadRewarded();
    }
}

void MaxSDKManager::CallRewardedCallback(bool watched) {
    if (!rewardedCallback) {
        return;
    }
    // Forgotten before the call, so a callback that shows another video keeps its own.
    const RewardedCallback callback = std::move(rewardedCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the check
    // at the top depends on that.
    rewardedCallback = nullptr;
    callback(watched);
    interCountDown = InterInterval;
}

// A retry that fails raises loadFailed again and so comes back here, which repeats the attempt
// every 3 seconds until a load succeeds.
void MaxSDKManager::LoadLater(void (MaxSDKManager::*load)()) {
    StartSequence(Morva::MorSequences::CallDelayedRealTime(LoadRetryDelay,
                                                           [this, load] { (this->*load)(); }));
}

void MaxSDKManager::SubscribeInter() {
    stage::FullscreenAdEvents& inter = provider_->interstitial;
    inter.loadFailed.Subscribe(
        [this](const std::string&) { LoadLater(&MaxSDKManager::LoadInter); });
    // A failed display may never be followed by a hidden event: the flag goes here too, or the
    // timer would stop and the music stay silent for good.
    inter.displayFailed.Subscribe([this](const std::string&) {
        showingInter = false;
        LoadInter();
    });
    inter.hidden.Subscribe([this](const std::string&) {
        interCountDown = InterInterval;
        showingInter = false;
        LoadInter();
    });
    inter.revenuePaid.Subscribe(
        [](const stage::AdInfo& info) { AdjustSDKManager::TrackAdRevenue(info); });
}

void MaxSDKManager::SubscribeRewarded() {
    stage::FullscreenAdEvents& rewarded = provider_->rewarded;
    // For a video watched to the reward, this reports true and empties rewardedCallback, so the
    // false sent by the hidden event that follows finds nothing to call.
    provider_->rewardReceived.Subscribe([this](const std::string&) { CallRewardedCallback(true); });
    rewarded.hidden.Subscribe([this](const std::string&) {
        // Cleared before the callback runs: a callback that shows another video sets the flag
        // again, and clearing it later would wipe that out.
        showingRewarded = false;
        CallRewardedCallback(false);
        LoadRewarded();
        interCountDown = InterInterval;
    });
    rewarded.loadFailed.Subscribe(
        [this](const std::string&) { LoadLater(&MaxSDKManager::LoadRewarded); });
    rewarded.displayFailed.Subscribe([this](const std::string&) {
        showingRewarded = false;
        CallRewardedCallback(false);
        LoadRewarded();
    });
    rewarded.revenuePaid.Subscribe(
        [](const stage::AdInfo& info) { AdjustSDKManager::TrackAdRevenue(info); });
}
