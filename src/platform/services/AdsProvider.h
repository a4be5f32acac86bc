#pragma once

#include <string>

#include "platform/core/Event.h"

namespace stage {

// What a revenue-paid event says of the advert that earned it.
struct AdInfo {
    double revenue = 0.0;  // US dollars
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
};

// The events of one full-screen advert kind, raised on the main thread in the order the ads
// network produces them.
struct FullscreenAdEvents {
    Event<const std::string&> loaded;         // ad unit id
    Event<const std::string&> loadFailed;     // ad unit id
    Event<const std::string&> displayFailed;  // ad unit id
    Event<const std::string&> hidden;         // ad unit id; the player closed it
    Event<const AdInfo&> revenuePaid;
};

// The ads mediation service as the game sees it. A phone build fills it with a vendor's SDK;
// this build ships local providers (offline advert screens, and a scripted one for tests).
// Every event is raised from Update, which the game runs once a frame on the main thread.
class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    // A banner at the bottom centre of the screen.
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;

    // The provider's own clock: loads complete and shown adverts end here.
    virtual void Update(float unscaledDeltaTime) = 0;

    Event<> initialised;
    FullscreenAdEvents interstitial;
    FullscreenAdEvents rewarded;
    Event<const std::string&> rewardReceived;  // ad unit id
    Event<const AdInfo&> bannerRevenuePaid;
};

}  // namespace stage
