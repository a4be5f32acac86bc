#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BoosterNumberUI;
class BoosterType;

// The window after a won level: the level's stars fly one by one into the star chest while its
// counter climbs, then the coins the dudes carried home fly into the coin counter. Every 15 stars
// the chest falls due: 15 come off the counter, and a rewarded video opens it into two booster
// cards of one kind; a chest left shut is paid all the same when the popup goes. It sits on the
// popup's root beside a Morva::MorPopup.
//
// How the level opens it, after it has paid the level's coins and stars and saved:
//
//   auto* popup = missionCompletePopupTemplate.Instantiate()->GetComponent<LevelCompletePopup>();
//   popup->continueButton->onClick().Subscribe([this] { LevelCompleteContinue(); });
//   popup->rewardedCoinButton->object().SetActive(false);  // or wire it to the coin advert
//   stage::Sequence show = popup->PlayAnimation(collectedCoins, nCoins, 3);
//   co_await std::move(show);  // named: GCC 12 destroys co_await temporaries twice
//
// and, after a watched coin advert has paid ten times the coins, starts
// SendRewardedCoinAnimation(nCoins). The popup stays until the next scene replaces it.
class LevelCompletePopup : public stage::Component {
public:
    static constexpr float RewardedButtonPulsePeriod = 0.25f;  // seconds per pulse half
    static constexpr float RewardedButtonPulseScale = 1.1f;
    static constexpr int ChestGiftCount = 2;  // boosters of one kind in a chest

    // The main sequence. `collectedCoins` are the coins the living dudes carry, in the order of
    // the level's dude list; `nEarnedCoins` and `nEarnedStars` what the level paid.
    stage::Sequence PlayAnimation(std::vector<stage::Ref<stage::Transform>> collectedCoins,
                                  int nEarnedCoins, std::int64_t nEarnedStars);
    // Flies `nEarnedCoins` coin pictures from coinStartPos into the counter.
    stage::Sequence SendRewardedCoinAnimation(int nEarnedCoins);

    // starText reads "nStars/15" and starBar is filled to nStars / 15.
    void UpdateStarNumberText();
    // The chest button: a watched video opens the chest, or pays it if the popup is gone by then.
    void OnChestRewardedButtonClicked();

    bool giftOwed() const { return giftGivingInterupted_; }
    const std::shared_ptr<BoosterType>& boosterGift() const { return boosterGift_; }

    std::int64_t nCoins() const { return nCoins_; }
    std::int64_t nStars() const { return nStars_; }

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    // Pays a chest that was due and not yet paid; the next save of any kind writes it.
    void OnDisable() override;

    stage::Ref<stage::Button> continueButton;         // wired by the level
    stage::Ref<stage::Button> rewardedCoinButton;     // wired or hidden by the level; it pulses
    stage::Ref<stage::RectTransform> chestTransform;  // the star chest; stars fly into it
    stage::Ref<stage::Text> starText;
    stage::Ref<stage::Image> starBar;                  // filled
    std::vector<stage::Ref<stage::Image>> starImages;  // one per earned star, in order
    stage::Ref<stage::Text> coinText;                  // the coin counter
    stage::Template coinTemplate;                      // one coin picture of the rewarded flight
    stage::Ref<stage::RectTransform> coinStartPos;     // where rewarded coins start
    stage::Ref<stage::RectTransform> coinEndPos;       // the coin counter, where all coins end
    stage::Ref<stage::Image> chestImage;
    stage::Sprite chestOpened;
    stage::Sprite chestClosed;
    stage::Ref<stage::Button> chestRewardedButton;  // shown when a chest is due
    std::vector<stage::Ref<stage::RectTransform>> boosterGiftTransforms;  // cards, hidden
    std::vector<stage::Ref<stage::Image>> boosterGiftIcons;
    stage::Ref<BoosterNumberUI> boosterNumberUi;  // the cards fly to its icons
    stage::Ref<stage::Button> discoveriesButton;
    stage::Template discoveryPopupTemplate;

private:
    stage::Sequence SendCoinAnimation(std::vector<stage::Ref<stage::Transform>> collectedCoins,
                                      int nEarnedCoins);
    stage::Sequence SnapStar(float duration, int starIdx);
    stage::Sequence ScaleAnim(stage::Ref<stage::RectTransform> rectTransform, float duration,
                              float scale);
    stage::Sequence RewardedButtonAnim();
    stage::Sequence ChestRewardedButtonAnim();
    stage::Sequence HideContinue();
    stage::Sequence ChestOpenAnimation();
    void PayGift();
    void ShowCoins(std::int64_t coins);

    // Run-time state.
    std::int64_t nCoins_ = 0;                   // coin count shown
    std::int64_t nStars_ = 0;                   // star count shown
    std::int64_t totalStars_ = 0;               // the star counter when PlayAnimation began
    bool giftGivingInterupted_ = false;         // a chest is due and not yet paid
    std::shared_ptr<BoosterType> boosterGift_;  // the chest's kind, once chosen
    stage::SequenceHandle chestAnim_;           // the chest button's pulse
};
