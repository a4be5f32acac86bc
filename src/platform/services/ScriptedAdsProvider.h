#pragma once

#include <optional>
#include <string>

#include "platform/services/AdUnit.h"
#include "platform/services/AdsProvider.h"
#include "platform/services/PostedEvents.h"

namespace stage {

// How the scripted ads network behaves for one advert kind.
struct ScriptedAdKind {
    float fillSeconds = 0.5f;                // from a load request to its answer
    int loadFailures = 0;                    // the first loads that fail
    int displayFailures = 0;                 // the first shows that fail to display
    bool hiddenAfterDisplayFailure = false;  // some networks also close a failed advert
    float showSeconds = 1.0f;                // on screen before the player closes it
    bool watched = true;                     // rewarded: watched to the end (else closed early)
    bool rewardBeforeHidden = true;          // rewarded: the reward event comes before hidden
};

struct AdsScript {
    ScriptedAdKind interstitial;
    ScriptedAdKind rewarded;
    double revenue = 0.01;  // paid per advert shown
};

// An ads network that plays a script, for tests and autoplay: every event order the game's rules
// depend on can be produced. Events are raised from Update, never from inside a call.
class ScriptedAdsProvider : public AdsProvider {
public:
    explicit ScriptedAdsProvider(AdsScript script = {});

    // The script from its JSON text, e.g. {"rewarded": {"watched": false}, "revenue": 0.02};
    // nullopt, with `error` saying why, when it is not such an object.
    static std::optional<AdsScript> ParseScript(const std::string& json, std::string& error);

    void SetSdkKey(const std::string& sdkKey) override;
    void Initialise() override;
    bool IsInitialised() const override { return initialised_; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    bool hasUserConsent() const { return consent_; }

    void CreateBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    bool IsBannerShowing() const { return bannerShowing_; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;

    void Update(float unscaledDeltaTime) override;

    // Load requests asked for so far, per kind (loads asked for while one runs are ignored).
    int interstitialLoads() const { return inter_.loads; }
    int rewardedLoads() const { return rewarded_.loads; }

private:
    struct Unit {
        explicit Unit(const ScriptedAdKind& kind)
            : ad(kind.loadFailures), displayFailuresLeft(kind.displayFailures) {}
        AdUnit ad;
        int loads = 0;
        int displayFailuresLeft;
    };

    void Load(Unit& unit, const ScriptedAdKind& kind, const std::string& adUnitId);
    void Show(Unit& unit, const ScriptedAdKind& kind, FullscreenAdEvents& events,
              const std::string& adUnitId);
    void Advance(Unit& unit, const ScriptedAdKind& kind, FullscreenAdEvents& events,
                 bool isRewarded, float deltaTime);

    AdsScript script_;
    Unit inter_;
    Unit rewarded_;
    bool initialised_ = false;
    bool consent_ = false;
    bool bannerShowing_ = false;
    std::string bannerId_;
    PostedEvents posted_;
};

}  // namespace stage
