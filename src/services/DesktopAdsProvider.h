#pragma once

#include <optional>
#include <string>

#include "platform/services/AdUnit.h"
#include "platform/services/AdsProvider.h"
#include "platform/services/PostedEvents.h"
#include "services/MorEditorAdsManager.h"

// The ads network of this desktop build: adverts "load" after a short fill time and show as the
// offline advert screens, raising the events a mediation network raises, in its order: revenue
// paid when a screen opens; on closing, the reward (when earned) and then hidden.
class DesktopAdsProvider : public stage::AdsProvider {
public:
    static constexpr float FillSeconds = 1.0f;  // real seconds from a load to a ready advert
    static constexpr double RevenuePerAdvert = 0.01;

    explicit DesktopAdsProvider(MorEditorAdsManager& screens) : screens_(screens) {}

    void SetSdkKey(const std::string&) override {}
    void Initialise() override;
    bool IsInitialised() const override { return initialised_; }
    void SetHasUserConsent(bool) override {}

    void CreateBanner(const std::string& adUnitId) override { bannerId_ = adUnitId; }
    void ShowBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;

    void Update(float unscaledDeltaTime) override;

private:
    // The advert ready to show is put on screen by `open`, which says whether its screen showed.
    void Show(stage::AdUnit& unit, stage::FullscreenAdEvents& events, const std::string& adUnitId,
              bool (DesktopAdsProvider::*open)());
    bool OpenInterstitial();
    bool OpenRewarded();

    MorEditorAdsManager& screens_;
    stage::AdUnit inter_;
    stage::AdUnit rewarded_;
    std::optional<bool> watched_;  // what the rewarded screen reported, until it is gone
    bool initialised_ = false;
    std::string bannerId_;
    stage::PostedEvents posted_;
};
