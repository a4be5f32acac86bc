/*
 * Stands in for an advert network by drawing its own screens and raising the events a provider
 * would. Requests act on the advert units and screens at once, while the resulting events are
 * posted and go out from Update. Update also advances the units and notices closed screens, so
 * without regular calls no load progresses and no advert ends.
 */
#include "services/DesktopAdsProvider.h"

namespace {
constexpr const char* NetworkName = "Offline";
}  // namespace

void DesktopAdsProvider::Initialise() {
    // Posted, so a caller may still subscribe to the event after this call returns; the flag
    // changes together with the event.
    posted_.Post([this] {
        initialised_ = true;
        initialised.Invoke();
    });
}

void DesktopAdsProvider::ShowBanner(const std::string& adUnitId) {
    if (adUnitId != bannerId_ || screens_.IsBannerVisible()) {
        return;
    }
    screens_.ShowBanner();
    // Revenue is reported only if the banner really appeared. The check above ignores calls while
    // it is visible, so repeated requests do not pay twice.
    if (screens_.IsBannerVisible()) {
        posted_.Post([this] {
            bannerRevenuePaid.Invoke({RevenuePerAdvert, NetworkName, bannerId_, ""});
        });
    }
}

void DesktopAdsProvider::LoadInterstitial(const std::string& adUnitId) {
    inter_.Load(adUnitId, FillSeconds);
}

bool DesktopAdsProvider::IsInterstitialReady(const std::string& adUnitId) const {
    return inter_.IsReady(adUnitId);
}

void DesktopAdsProvider::ShowInterstitial(const std::string& adUnitId) {
    Show(inter_, interstitial, adUnitId, &DesktopAdsProvider::OpenInterstitial);
}

void DesktopAdsProvider::LoadRewarded(const std::string& adUnitId) {
    rewarded_.Load(adUnitId, FillSeconds);
}

bool DesktopAdsProvider::IsRewardedReady(const std::string& adUnitId) const {
    return rewarded_.IsReady(adUnitId);
}

void DesktopAdsProvider::ShowRewarded(const std::string& adUnitId) {
    Show(rewarded_, rewarded, adUnitId, &DesktopAdsProvider::OpenRewarded);
}

// Shared by both full-screen kinds, with `open` naming the member that draws the screen and tells
// whether it is showing. It is not called for a unit that is not ready.
void DesktopAdsProvider::Show(stage::AdUnit& unit, stage::FullscreenAdEvents& events,
                              const std::string& adUnitId, bool (DesktopAdsProvider::*open)()) {
    // A screen that cannot be drawn spends its advert.
    if (!unit.IsReady(adUnitId) || !(this->*open)()) {
        unit.DisplayFailed(posted_, events, adUnitId);
        return;
    }
    unit.Open(posted_, events, {RevenuePerAdvert, NetworkName, adUnitId, ""});
}

bool DesktopAdsProvider::OpenInterstitial() {
    screens_.ShowInterstitial();
    return screens_.IsInterstitialShowing();
}

bool DesktopAdsProvider::OpenRewarded() {
    // Cleared so that the previous advert's answer cannot earn this one's reward.
    watched_.reset();
    screens_.ShowRewarded([this](bool watched) { watched_ = watched; });
    return screens_.IsRewardedShowing();
}

void DesktopAdsProvider::Update(float unscaledDeltaTime) {
    // Raised first, so events posted when an advert opened go out before the closing ones below.
    posted_.RaiseAll();
    inter_.Tick(unscaledDeltaTime, interstitial);
    rewarded_.Tick(unscaledDeltaTime, rewarded);
    // A screen closed by the player (or taken away) ends its advert.
    if (inter_.IsShowing() && !screens_.IsInterstitialShowing()) {
        inter_.Close(interstitial, nullptr);
    }
    if (rewarded_.IsShowing() && !screens_.IsRewardedShowing()) {
        // An advert closed without an answer counts as unwatched: an empty or false value passes
        // null, and only true passes the reward event.
        rewarded_.Close(rewarded, watched_.value_or(false) ? &rewardReceived : nullptr);
    }
}
