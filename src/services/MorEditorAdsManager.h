#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The offline ads provider made of the game's own screens: an interstitial, a banner and a
// rewarded video drawn in the window from the templates "FakeInter", "FakeBanner" and
// "FakeRewarded", with buttons that close them or grant the reward.
class MorEditorAdsManager {
public:
    using RewardedCallback = std::function<void(bool watched)>;

    void ShowInterstitial();
    bool IsInterstitialShowing() const;
    void ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const;
    // The close button reports false, the reward button true.
    void ShowRewarded(RewardedCallback rewardedCallback);
    bool IsRewardedShowing() const;

    stage::Ref<stage::Object> inter;  // the screen shown, or none
    stage::Ref<stage::Object> banner;
    stage::Ref<stage::Object> rewarded;
};
