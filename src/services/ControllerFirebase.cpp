/*
 * Passes the revenue signals of interstitial, rewarded and banner adverts on to the analytics
 * service as one kind of event. Awake keeps a single instance, Update waits for the ads service
 * and subscribes once, and OnDestroy gives the same subscriptions back by their stored ids.
 */
#include "services/ControllerFirebase.h"

#include "platform/core/World.h"
#include "services/FirebaseSDKManager.h"
#include "services/MaxSDKManager.h"

stage::Ref<ControllerFirebase> ControllerFirebase::Instance;

void ControllerFirebase::Awake() {
    // A later copy returns before it claims Instance, which therefore still names the first one;
    // OnDestroy relies on this to tell them apart.
    if (Instance) {
        object().SetActive(false);
        stage::Destroy(object());
        return;
    }
    Instance = this;
    stage::DontDestroyOnLoad(object());
}

// The ads service starts after the policy is accepted: the reporter listens from the frame it
// exists. The analytics service's start-up check is FirebaseSDKManager's; events wait for it.
void ControllerFirebase::Update() {
    // Polled each frame until the ads service exists. The flag then blocks a second subscription,
    // which would report every impression twice.
    if (subscribed_ || !MaxSDKManager::InstanceExists()) {
        return;
    }
    subscribed_ = true;
    stage::AdsProvider& provider = MaxSDKManager::Instance()->provider();
    interSubscription_ = provider.interstitial.revenuePaid.Subscribe(
        [](const stage::AdInfo& info) { SendImpression(info, "Fullscreen"); });
    rewardedSubscription_ = provider.rewarded.revenuePaid.Subscribe(
        [](const stage::AdInfo& info) { SendImpression(info, "Rewarded Video"); });
    bannerSubscription_ = provider.bannerRevenuePaid.Subscribe(
        [](const stage::AdInfo& info) { SendImpression(info, "Banner"); });
}

void ControllerFirebase::OnDestroy() {
    // The ids mean something only after Update has subscribed, and the provider can be reached
    // only while its manager exists.
    if (Instance.Get() != this || !subscribed_ || !MaxSDKManager::InstanceExists()) {
        return;
    }
    stage::AdsProvider& provider = MaxSDKManager::Instance()->provider();
    provider.interstitial.revenuePaid.Unsubscribe(interSubscription_);
    provider.rewarded.revenuePaid.Unsubscribe(rewardedSubscription_);
    provider.bannerRevenuePaid.Unsubscribe(bannerSubscription_);
}

void ControllerFirebase::SendImpression(const stage::AdInfo& adInfo, const char* adFormat) {
    using stage::AnalyticsParameter;
    // The format comes from the subscription that fired, and the revenue is passed on unconverted,
    // labelled as USD.
    FirebaseSDKManager::LogEvent("custom_ad_impression",
                                 {AnalyticsParameter::Text("ad_platform", "Applovin"),
                                  AnalyticsParameter::Text("ad_source", adInfo.networkName),
                                  AnalyticsParameter::Text("ad_unit_name", adInfo.adUnitIdentifier),
                                  AnalyticsParameter::Text("ad_format", adFormat),
                                  AnalyticsParameter::Number("value", adInfo.revenue),
                                  AnalyticsParameter::Text("currency", "USD")});
}
