/*
 * Offers one skin in exchange for a rewarded video. Setup supplies the skin once the popup exists;
 * a press asks for the video, and a completed watch leads to Unlock, which stores the reward and
 * starts the closing animation. Until Setup has given it a skin, Unlock does nothing.
 */
#include "ui/RewardedSkinPopup.h"

#include <algorithm>

#include "framework/MorDataManager.h"
#include "framework/MorEasing.h"
#include "framework/MorPopup.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "progression/DudeSkinManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/MaxSDKManager.h"

void RewardedSkinPopup::Fields(stage::FieldVisitor& f) {
    f("rewardedButton", rewardedButton);
    f("characterPreviewImage", characterPreviewImage);
    f("questionMarkImage", questionMarkImage);
    // Missing parts stop the load here, which is why the other methods use these three without
    // null checks.
    if (!rewardedButton || !characterPreviewImage || !questionMarkImage) {
        throw stage::LoadError(
            "the rewarded skin popup needs \"rewardedButton\", \"characterPreviewImage\" and "
            "\"questionMarkImage\"");
    }
}

void RewardedSkinPopup::Awake() {
    rewardedButton->onClick().Subscribe([this] { OnRewardedButtonClicked(); });
    // Black at full alpha hides the picture's colours but keeps its outline; ActivateAndClose
    // later raises the tint to white.
    characterPreviewImage->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

void RewardedSkinPopup::Setup(std::shared_ptr<DudeSkin> skin) {
    dudeSkin = std::move(skin);
    if (dudeSkin) {
        characterPreviewImage->SetSprite(dudeSkin->characterPreview);
    }
}

void RewardedSkinPopup::OnRewardedButtonClicked() {
    MaxSDKManager* ads = MaxSDKManager::Instance();
    // With no video ready the press is ignored and the button stays usable. The event below is
    // therefore sent only when a video is about to be requested.
    if (ads == nullptr || !ads->IsRewardedReady()) {
        return;
    }
    FirebaseSDKManager::SendSecretCharacterRewarded();
    // The answer may come after the popup has gone.
    stage::Ref<RewardedSkinPopup> self(this);
    ads->ShowRewarded([self](bool watched) {
        // An unfinished video leaves the skin locked and the popup open, so the player can press
        // again.
        if (watched && self) {
            self->Unlock();
        }
    });
}

void RewardedSkinPopup::Unlock() {
    if (!dudeSkin) {
        return;
    }
    // The skin is unlocked, put on and saved before the reveal starts, so the reward does not
    // depend on the animation running to its end.
    DudeSkinManager::UnlockSkin(dudeSkin->skinId);
    DudeSkinManager::SetCurrentSkinId(dudeSkin->skinId);
    Morva::MorDataManager::Save();
    StartSequence(ActivateAndClose());
}

// The silhouette fills with colour as the question mark fades, then the popup closes.
stage::Sequence RewardedSkinPopup::ActivateAndClose() {
    // Hidden first, so the player cannot ask for a second video during the reveal.
    rewardedButton->object().SetActive(false);
    stage::Ref<RewardedSkinPopup> self(this);
    co_await Morva::MorSequences::PlayAnimationLoop(RevealDuration, [self](float n) {
        if (!self) {
            return false;
        }
        const float m = std::clamp(Morva::MorEasing::SmoothStop3(n), 0.0f, 1.0f);
        const stage::Color mark = self->questionMarkImage->color();
        // The fade starts from the mark's present colour, not its first one, so the steps
        // compound: two frames at m = 0.5 leave a quarter of its alpha. At m = 1 it is fully
        // clear.
        self->questionMarkImage->SetColor(stage::Color::Lerp(mark, stage::Color::clear(), m));
        self->characterPreviewImage->SetColor({m, m, m, 1.0f});
        return true;
    });
    co_await stage::WaitSeconds{CloseDelay};
    if (auto* popup = GetComponent<Morva::MorPopup>()) {
        popup->Remove();
    }
}
