#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/StageSingleton.h"
#include "platform/services/AdsProvider.h"
#include "services/MorEditorAdsManager.h"

// The game's only door to the ads mediation service: a banner for the whole run, one
// interstitial and one rewarded video kept loaded, the rule of when an interstitial may show
// (30 s of real time inside levels since the last advert), the rewarded flow that reports its
// result exactly once, and the report of every shown advert to analytics.
class MaxSDKManager : public Morva::StageSingleton<MaxSDKManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};

    // true when the player earned the reward; false when the video was closed early or failed.
    using RewardedCallback = std::function<void(bool watched)>;

    static constexpr float InterInterval = 30.0f;  // seconds between adverts
    static constexpr float LoadRetryDelay = 3.0f;  // real seconds after a failed load

    bool IsInterReady() const;
    bool IsInterTimerCompleted() const { return interCountDown <= 0.0f; }
    void ShowInter();
    void LoadInter();
    bool IsRewardedReady() const;
    // Does nothing at all, not even a call of `callback`, when no video is loaded.
    void ShowRewarded(RewardedCallback callback);
    void LoadRewarded();
    void CheckAdInventory();
    bool ShowingInter() const { return showingInter; }
    bool ShowingRewarded() const { return showingRewarded; }
    // Whether an advert is on screen, without making the manager (the sound manager asks).
    static bool AdvertOnScreen();

    stage::AdsProvider& provider() { return *provider_; }

    void Update() override;

    std::string interAdId = "test";
    std::string rewardedAdId = "test";
    std::string bannerAdId = "test";
    bool setupDone = false;             // run-time: the three kinds are set up
    bool showingInter = false;          // run-time: an interstitial is on screen
    bool showingRewarded = false;       // run-time: a rewarded video is on screen
    RewardedCallback rewardedCallback;  // run-time: waiting for the video now showing
    float interCountDown = InterInterval;
    MorEditorAdsManager editorAdsManager;  // the offline screens

protected:
    void OnAwake() override;

private:
    void Setup();
    void SubscribeInter();
    void SubscribeRewarded();
    void CallRewardedCallback(bool watched);
    void LoadLater(void (MaxSDKManager::*load)());

    std::unique_ptr<stage::AdsProvider> provider_;
};
