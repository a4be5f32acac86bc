#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdsProvider.h"

// Reports every advert impression that earned revenue to the analytics service
// ("custom_ad_impression"). Placed in the first scene; the first instance survives scene loads and
// later ones remove themselves.
class ControllerFirebase : public stage::Component {
public:
    static stage::Ref<ControllerFirebase> Instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void SendImpression(const stage::AdInfo& adInfo, const char* adFormat);

private:
    bool subscribed_ = false;       // run-time: listening to the ads service
    int interSubscription_ = 0;     // run-time
    int rewardedSubscription_ = 0;  // run-time
    int bannerSubscription_ = 0;    // run-time
};
