/*
 * Shows the offline advert screens by instantiating their templates and keeping a reference to
 * each. The queries look at the screen itself, so one closed by its own button counts as gone
 * without telling this class.
 */
#include "services/MorEditorAdsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/MorFakeAds.h"

namespace {

// A screen already being destroyed counts as gone, even while the reference to it still holds.
bool Alive(const stage::Ref<stage::Object>& screen) {
    return screen && !screen->IsDestroying();
}

stage::Ref<stage::Object> Make(const char* templateName) {
    stage::Object* made = stage::Resources::Instantiate(templateName);
    if (made == nullptr) {
        stage::Log::Error(std::string("The advert screen '") + templateName + "' cannot be made");
    }
    return made;
}

}  // namespace

void MorEditorAdsManager::ShowInterstitial() {
    inter = Make("FakeInter");
}

bool MorEditorAdsManager::IsInterstitialShowing() const {
    return Alive(inter);
}

void MorEditorAdsManager::ShowBanner() {
    if (!Alive(banner)) {
        banner = Make("FakeBanner");
    }
}

void MorEditorAdsManager::HideBanner() {
    if (banner) {
        stage::Destroy(*banner);
    }
    // Emptied at once, so IsBannerVisible is false and ShowBanner can make a new banner straight
    // away.
    banner = nullptr;
}

bool MorEditorAdsManager::IsBannerVisible() const {
    return Alive(banner);
}

void MorEditorAdsManager::ShowRewarded(RewardedCallback rewardedCallback) {
    rewarded = Make("FakeRewarded");
    if (!rewarded) {
        return;
    }
    // The result travels through the screen: its buttons call Finish, which calls this callback.
    if (auto* screen = rewarded->GetComponent<MorFakeRewarded>()) {
        screen->SetCallback(std::move(rewardedCallback));
    }
}

bool MorEditorAdsManager::IsRewardedShowing() const {
    return Alive(rewarded);
}
