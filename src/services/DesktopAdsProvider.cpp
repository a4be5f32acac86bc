#include "services/DesktopAdsProvider.h"

namespace {
constexpr const char* NetworkName = "Offline";
}  // namespace

void DesktopAdsProvider::Initialise() {
    Post([this] {
        initialised_ = true;
        initialised.Invoke();
    });
}

void DesktopAdsProvider::ShowBanner(const std::string& adUnitId) {
    if (adUnitId != bannerId_ || screens_.IsBannerVisible()) {
        return;
    }
    screens_.ShowBanner();
    if (screens_.IsBannerVisible()) {
        Post([this] { bannerRevenuePaid.Invoke({RevenuePerAdvert, NetworkName, bannerId_, ""}); });
    }
}

void DesktopAdsProvider::Load(Unit& unit, const std::string& adUnitId) {
    if (unit.state != State::Idle) {
        return;
    }
    unit.state = State::Loading;
    unit.timer = FillSeconds;
    unit.adUnitId = adUnitId;
}

bool DesktopAdsProvider::Ready(const Unit& unit, const std::string& adUnitId) {
    return unit.state == State::Ready && unit.adUnitId == adUnitId;
}

void DesktopAdsProvider::LoadInterstitial(const std::string& adUnitId) {
    Load(inter_, adUnitId);
}

bool DesktopAdsProvider::IsInterstitialReady(const std::string& adUnitId) const {
    return Ready(inter_, adUnitId);
}

void DesktopAdsProvider::ShowInterstitial(const std::string& adUnitId) {
    const bool ready = Ready(inter_, adUnitId);
    if (ready) {
        screens_.ShowInterstitial();
    }
    if (!ready || !screens_.IsInterstitialShowing()) {
        Failed(inter_, interstitial, adUnitId);
        return;
    }
    Opened(inter_, interstitial);
}

void DesktopAdsProvider::LoadRewarded(const std::string& adUnitId) {
    Load(rewarded_, adUnitId);
}

bool DesktopAdsProvider::IsRewardedReady(const std::string& adUnitId) const {
    return Ready(rewarded_, adUnitId);
}

void DesktopAdsProvider::ShowRewarded(const std::string& adUnitId) {
    const bool ready = Ready(rewarded_, adUnitId);
    if (ready) {
        watched_.reset();
        screens_.ShowRewarded([this](bool watched) { watched_ = watched; });
    }
    if (!ready || !screens_.IsRewardedShowing()) {
        Failed(rewarded_, rewarded, adUnitId);
        return;
    }
    Opened(rewarded_, rewarded);
}

void DesktopAdsProvider::Failed(Unit& unit, stage::FullscreenAdEvents& events,
                                const std::string& adUnitId) {
    if (unit.state == State::Ready) {
        unit.state = State::Idle;  // a screen that cannot be drawn spends its advert
    }
    Post([&events, adUnitId] { events.displayFailed.Invoke(adUnitId); });
}

void DesktopAdsProvider::Opened(Unit& unit, stage::FullscreenAdEvents& events) {
    unit.state = State::Showing;
    const std::string id = unit.adUnitId;
    Post([&events, id] { events.revenuePaid.Invoke({RevenuePerAdvert, NetworkName, id, ""}); });
}

void DesktopAdsProvider::Update(float unscaledDeltaTime) {
    const auto events = std::move(posted_);
    posted_.clear();
    for (const auto& event : events) {
        event();
    }
    Fill(inter_, interstitial, unscaledDeltaTime);
    Fill(rewarded_, rewarded, unscaledDeltaTime);
    // A screen closed by the player (or taken away) ends its advert.
    if (inter_.state == State::Showing && !screens_.IsInterstitialShowing()) {
        inter_.state = State::Idle;
        interstitial.hidden.Invoke(inter_.adUnitId);
    }
    if (rewarded_.state == State::Showing && !screens_.IsRewardedShowing()) {
        rewarded_.state = State::Idle;
        if (watched_.value_or(false)) {
            rewardReceived.Invoke(rewarded_.adUnitId);
        }
        rewarded.hidden.Invoke(rewarded_.adUnitId);
    }
}

void DesktopAdsProvider::Fill(Unit& unit, stage::FullscreenAdEvents& events, float deltaTime) {
    if (unit.state != State::Loading) {
        return;
    }
    unit.timer -= deltaTime;
    if (unit.timer <= 0.0f) {
        unit.state = State::Ready;
        events.loaded.Invoke(unit.adUnitId);
    }
}
