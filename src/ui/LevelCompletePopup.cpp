/*
 * Counts the earned stars into the chest, flies coins into the counter and pays the boosters of a
 * full chest. PlayAnimation takes the chest's stars at once and raises giftGivingInterupted_,
 * which means that a gift is still owed. PayGift settles it after the opening show, or OnDisable
 * does if the popup goes first; each lowers the flag, so one debt is paid once. Both coin flights
 * expect the earned coins to be in the balance already, since they start the counter at the
 * balance less those coins.
 */
#include "ui/LevelCompletePopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/CameraExtentions.h"
#include "framework/MorDataManager.h"
#include "framework/MorEasing.h"
#include "framework/MorInterpolation.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterType.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/MaxSDKManager.h"
#include "ui/BoosterNumberUI.h"

namespace {

using Morva::MorEasing;
using Morva::MorSequences;

constexpr float StarDelay = 0.25f;          // from the popup's start to the first star
constexpr float StarFlightDuration = 0.3f;  // one star into the chest
constexpr float ChestPulseDuration = 0.1f;  // the chest's bounce as a star lands
constexpr float ChestPulseScale = 1.1f;
constexpr float CoinFlightDuration = 0.25f;         // carried coins into the counter
constexpr float RewardedCoinFlightDuration = 0.5f;  // advert coins into the counter
constexpr float ContinueHiddenSeconds = 3.0f;       // a due chest is seen before going on
constexpr float ChestStepDuration = 0.25f;          // each step of the chest's opening show
constexpr float ChestOpenScale = 5.0f;
constexpr stage::Vector2 ChestOpenPosition{0.0f, 400.0f};
constexpr stage::Vector2 GiftCardLandedSize{64.0f, 64.0f};

// Gives ChestGiftCount pieces of one booster kind. It does not save; PayGift and the advert's
// callback do that after it.
void GiveChestGift(const std::shared_ptr<BoosterType>& boosterGift) {
    for (int i = 0; i < LevelCompletePopup::ChestGiftCount; ++i) {
        BoosterDataManager::GiveBooster(boosterGift);
    }
}

// Endless pulse of a button between its size and a tenth more.
stage::Sequence ButtonPulse(stage::Ref<stage::Button> button) {
    const Morva::MorInterpolation pulse(1.0f, LevelCompletePopup::RewardedButtonPulseScale,
                                        MorEasing::SmoothStart2Stop2);
    stage::Sequence loop = MorSequences::PlayAnimationLoopRepeat(
        LevelCompletePopup::RewardedButtonPulsePeriod, [=](float n, int loopCounter) {
            // The sequence works on its own copy of the ref, so it ends by itself when the button
            // is gone.
            if (!button) {
                return false;
            }
            const float s = pulse.InterpolatePingPong(n, loopCounter);
            button->transform().SetLocalScale({s, s, 0.0f});
            return true;
        });
    co_await std::move(loop);
}

// A coin's way into the counter: out towards `middle`, bending into `end` as n runs to 1.
stage::Vector3 AlongCurve(stage::Vector3 start, stage::Vector3 middle, stage::Vector3 end,
                          float n) {
    // Two blends by the same n: first from start towards middle, then from there towards end. At n
    // = 0.5 the result is a quarter start, a quarter middle and half end, so middle only bends the
    // way; at n = 1 it is exactly end.
    const stage::Vector3 q = start + (middle - start) * n;
    return q + (end - q) * n;
}

// Turns the up vector about the z axis, so 0 degrees is straight up. The result has length 1,
// which lets callers multiply it by a distance directly.
stage::Vector3 TurnedUp(float degrees) {
    return (stage::Quaternion::Euler(0.0f, 0.0f, degrees) * stage::Vector3::up()).normalized();
}

}  // namespace

void LevelCompletePopup::Fields(stage::FieldVisitor& f) {
    // Only the continue button is required. The other references may be unset, which is why the
    // code below tests each before use and skips its part of the show.
    f("continueButton", continueButton, stage::Required);
    f("rewardedCoinButton", rewardedCoinButton);
    f("chestTransform", chestTransform);
    f("starText", starText);
    f("starBar", starBar);
    f("starImages", starImages);
    f("coinText", coinText);
    f("coinTemplate", coinTemplate);
    f("coinStartPos", coinStartPos);
    f("coinEndPos", coinEndPos);
    f("chestImage", chestImage);
    f("chestOpened", chestOpened);
    f("chestClosed", chestClosed);
    f("chestRewardedButton", chestRewardedButton);
    f("boosterGiftTransforms", boosterGiftTransforms);
    f("boosterGiftIcons", boosterGiftIcons);
    f("boosterNumberUi", boosterNumberUi);
    f("discoveriesButton", discoveriesButton);
    f("discoveryPopupTemplate", discoveryPopupTemplate);
}

void LevelCompletePopup::Start() {
    StartSequence(RewardedButtonAnim());
    if (discoveriesButton) {
        discoveriesButton->onClick().Subscribe(
            [window = discoveryPopupTemplate] { window.Instantiate(); });
    }
}

void LevelCompletePopup::OnDisable() {
    // A raised flag means the chest's stars are spent but its boosters not yet given. Leaving
    // early therefore costs the player nothing.
    if (!giftGivingInterupted_) {
        return;
    }
    // A kind already picked by the opening show is kept, so the player gets the boosters seen on
    // the cards; without a show one is drawn now.
    if (boosterGift_ == nullptr) {
        boosterGift_ = BoosterTypeList::RandomBooster();
    }
    giftGivingInterupted_ = false;
    GiveChestGift(boosterGift_);
}

stage::Sequence LevelCompletePopup::PlayAnimation(
    std::vector<stage::Ref<stage::Transform>> collectedCoins, int nEarnedCoins,
    std::int64_t nEarnedStars) {
    // The level runs this on itself: the popup may go while it waits.
    const stage::Ref<LevelCompletePopup> self(this);
    // Read before a chest takes its share, and used for the whole display. The level must have
    // added the earned stars already: with 12 stored, 3 of them new, the count starts at 9 and
    // runs to 12.
    const std::int64_t starCounter = CurrencyManager::StarNumber();
    // After a chest the counter may hold fewer stars than a replay counts in.
    nStars_ = std::max<std::int64_t>(0, starCounter - nEarnedStars);
    totalStars_ = starCounter;
    ShowCoins(CurrencyManager::CoinNumber() - nEarnedCoins);
    UpdateStarNumberText();
    const bool chestDue = starCounter >= CurrencyManager::StarChestStarNumber;
    if (chestDue) {
        // Debt and payment are settled before the first wait. If the popup closes during the
        // flights, OnDisable finds the flag up, and the stars cannot fill a second chest. Stars
        // beyond the chest's price stay in the counter.
        giftGivingInterupted_ = true;
        CurrencyManager::SetStarNumber(starCounter - CurrencyManager::StarChestStarNumber);
        StartSequence(HideContinue());
    }

    co_await stage::WaitSeconds{StarDelay};
    for (std::int64_t i = 0; i < nEarnedStars && self; ++i) {
        const int starIdx = static_cast<int>(i);
        // The flights run one after another, each awaited. With more stars than pictures SnapStar
        // returns at once, and the star still counts below.
        stage::Sequence snap = SnapStar(StarFlightDuration, starIdx);
        co_await std::move(snap);
        if (!self) {
            co_return;
        }
        // The cap matters when the count had to start at 0: with 1 star stored and 3 earned it
        // shows 1 after the first star and stays there for the other two.
        nStars_ = std::min(nStars_ + 1, totalStars_);
        UpdateStarNumberText();
        if (starIdx < static_cast<int>(starImages.size()) && starImages[starIdx]) {
            starImages[starIdx]->object().SetActive(false);
        }
        // The chest bounces while the next star flies.
        StartSequence(ScaleAnim(chestTransform, ChestPulseDuration, ChestPulseScale));
    }
    if (!self) {
        co_return;
    }
    if (chestDue) {
        // The chest's advert button appears only after the last star has landed. The pulse's
        // handle is kept so that the click's callback can stop it.
        if (chestRewardedButton) {
            chestRewardedButton->object().SetActive(true);
            chestRewardedButton->onClick().Subscribe([self] {
                if (self) {
                    self->OnChestRewardedButtonClicked();
                }
            });
            chestAnim_ = StartSequence(ChestRewardedButtonAnim());
        }
        nStars_ = totalStars_;  // the bar shows the full chest
        Morva::MorDataManager::Save();
        UpdateStarNumberText();
    }
    stage::Sequence coins = SendCoinAnimation(std::move(collectedCoins), nEarnedCoins);
    co_await std::move(coins);
    co_await stage::NextFrame{};
}

void LevelCompletePopup::UpdateStarNumberText() {
    if (starText) {
        starText->SetText(std::to_string(nStars_) + "/" + "15");
    }
    if (starBar) {
        // Both counts become floats before the division, as whole numbers would give 0 until the
        // chest is full. With a chest of 15, 6 stars fill 0.4 of the bar.
        starBar->SetFillAmount(static_cast<float>(nStars_) /
                               static_cast<float>(CurrencyManager::StarChestStarNumber));
    }
}

stage::Sequence LevelCompletePopup::SnapStar(float duration, int starIdx) {
    // Nothing to fly, or nowhere to fly to: the sequence ends without waiting, and PlayAnimation
    // goes on to count the star.
    if (starIdx >= static_cast<int>(starImages.size()) || !starImages[starIdx] || !chestTransform) {
        co_return;
    }
    stage::RectTransform* star = &starImages[starIdx]->rectTransform();
    const stage::Ref<stage::RectTransform> starRef(star);
    const stage::Vector2 from = star->anchoredPosition();
    // The chest's place is read once, at take-off. The bounce from the star before changes only
    // the chest's scale, so it does not disturb the target.
    const stage::Vector2 to = chestTransform->anchoredPosition();
    stage::Sequence flight = MorSequences::PlayAnimationLoop(duration, [=](float n) {
        if (!starRef) {
            return false;
        }
        starRef->SetAnchoredPosition(MorEasing::Interpolate(from, to, n, MorEasing::SmoothStop4));
        return true;
    });
    co_await std::move(flight);
}

stage::Sequence LevelCompletePopup::ScaleAnim(stage::Ref<stage::RectTransform> rectTransform,
                                              float duration, float scale) {
    if (!rectTransform) {
        co_return;
    }
    // The present size is the one returned to, so bounces must not overlap: one begun at 1.05
    // would end at 1.05. The chest's 0.1 second bounce fits within the next star's 0.3 second
    // flight.
    const Morva::MorInterpolation pulse(rectTransform->transform().localScale().x, scale,
                                        MorEasing::SmoothStart2Stop2);
    stage::Sequence bounce = MorSequences::PlayAnimationLoop(duration, [=](float n) {
        if (!rectTransform) {
            return false;
        }
        const float s = pulse.InterpolatePingPong(2.0f * n);  // up in the first half, back after
        rectTransform->transform().SetLocalScale({s, s, s});
        return true;
    });
    co_await std::move(bounce);
}

stage::Sequence LevelCompletePopup::RewardedButtonAnim() {
    // The button's ref is passed by value, so the pulse itself never reads the popup's fields.
    return ButtonPulse(rewardedCoinButton);
}

stage::Sequence LevelCompletePopup::ChestRewardedButtonAnim() {
    return ButtonPulse(chestRewardedButton);
}

stage::Sequence LevelCompletePopup::HideContinue() {
    // PlayAnimation starts this without awaiting it, so the hidden seconds run beside the star
    // flights. The local copy of the ref is tested again after the wait, when the button may be
    // gone.
    const stage::Ref<stage::Button> button = continueButton;
    if (!button) {
        co_return;
    }
    button->object().SetActive(false);
    co_await stage::WaitSeconds{ContinueHiddenSeconds};
    if (button) {
        button->object().SetActive(true);
    }
}

void LevelCompletePopup::OnChestRewardedButtonClicked() {
    MaxSDKManager* ads = MaxSDKManager::Instance();
    // Without a loaded video the click does nothing and the button stays usable for another try.
    if (ads == nullptr || !ads->IsRewardedReady()) {
        return;
    }
    // Sent before the video is shown, so it also counts videos that are not watched to the end.
    FirebaseSDKManager::SendRewardedChest();
    const stage::Ref<LevelCompletePopup> self(this);
    ads->ShowRewarded([self](bool watched) {
        if (!watched) {
            return;
        }
        if (!self || !self->object().activeInHierarchy()) {
            // The popup paid its own chest as it went; the video pays one more.
            GiveChestGift(BoosterTypeList::RandomBooster());
            Morva::MorDataManager::Save();
            return;
        }
        // A picked kind marks the chest as opened or already paid, so a second finished video
        // starts no second show.
        if (self->boosterGift_ != nullptr) {
            return;  // already opened
        }
        self->StartSequence(self->ChestOpenAnimation());
        if (self->chestRewardedButton) {
            self->chestRewardedButton->SetInteractable(false);
        }
        // Clearing the handle after the stop leaves no reference to a finished pulse.
        if (self->chestAnim_) {
            self->StopSequence(self->chestAnim_);
            self->chestAnim_ = {};
        }
    });
}

// Seven steps of a quarter second, about 1.75 seconds in all: the chest comes forward, waits,
// shows its cards, waits, goes back, waits, and the cards fly to the booster's icon. The boosters
// are paid only after that.
stage::Sequence LevelCompletePopup::ChestOpenAnimation() {
    const stage::Ref<LevelCompletePopup> self(this);
    giftGivingInterupted_ = true;
    // Picked before the first wait, so that OnDisable can pay this same kind if the popup goes in
    // the middle of the show.
    boosterGift_ = BoosterTypeList::RandomBooster();
    const stage::Ref<stage::RectTransform> chest = chestTransform;
    const stage::Vector2 chestHome = chest ? chest->anchoredPosition() : stage::Vector2{};
    // Places the chest for any n: 0 is its home at scale 1, 1 is the open position at scale 5. It
    // holds copies, so both directions of the move share it without reading the popup.
    const auto placeChest = [chest, chestHome](float n) {
        if (!chest) {
            return false;
        }
        const float s = MorEasing::Interpolate(1.0f, ChestOpenScale, n, MorEasing::SmoothStart2);
        chest->transform().SetLocalScale({s, s, 0.0f});
        chest->SetAnchoredPosition(
            MorEasing::Interpolate(chestHome, ChestOpenPosition, n, MorEasing::SmoothStart2));
        return true;
    };
    stage::Sequence out = MorSequences::PlayAnimationLoop(ChestStepDuration, placeChest);
    co_await std::move(out);
    co_await stage::WaitSeconds{ChestStepDuration};

    if (chestImage) {
        chestImage->SetSprite(chestOpened);
    }
    std::vector<stage::Vector2> cardHomes;
    for (const stage::Ref<stage::RectTransform>& card : boosterGiftTransforms) {
        // An unset card still adds an entry, which keeps cardHomes and the cards matched by index
        // when the places are restored at the end.
        cardHomes.push_back(card ? card->anchoredPosition() : stage::Vector2{});
        if (card) {
            // Shrunk to nothing before being switched on, or the cards would flash at full size
            // before they grow.
            card->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
            card->object().SetActive(true);
        }
    }
    for (const stage::Ref<stage::Image>& icon : boosterGiftIcons) {
        if (icon && boosterGift_) {
            icon->SetSprite(boosterGift_->cardSprite);
        }
    }
    const std::vector<stage::Ref<stage::RectTransform>> cards = boosterGiftTransforms;
    stage::Sequence grow = MorSequences::PlayAnimationLoop(ChestStepDuration, [cards](float n) {
        const float s = MorEasing::Interpolate(0.0f, 1.0f, n, MorEasing::SmoothStart2);
        for (const stage::Ref<stage::RectTransform>& card : cards) {
            if (card) {
                card->transform().SetLocalScale({s, s, 0.0f});
            }
        }
        return true;
    });
    co_await std::move(grow);
    co_await stage::WaitSeconds{ChestStepDuration};

    // The way out played in reverse: n = 0.25 places the chest as 0.75 did, and n = 1 puts it back
    // home.
    stage::Sequence back = MorSequences::PlayAnimationLoop(
        ChestStepDuration, [placeChest](float n) { return placeChest(1.0f - n); });
    co_await std::move(back);
    if (chestImage) {
        chestImage->SetSprite(chestClosed);
    }
    co_await stage::WaitSeconds{ChestStepDuration};

    // Without a counter, or an icon for this booster, the flight is skipped; the cards are still
    // put away and the gift is still paid.
    stage::RectTransform* target =
        boosterNumberUi ? boosterNumberUi->GetBoosterIconTransform(boosterGift_) : nullptr;
    if (target != nullptr) {
        const stage::Ref<stage::RectTransform> targetRef(target);
        stage::Sequence fly =
            MorSequences::PlayAnimationLoop(ChestStepDuration, [cards, targetRef](float n) {
                if (!targetRef) {
                    return false;
                }
                const stage::Vector3 to = targetRef->transform().position();
                for (const stage::Ref<stage::RectTransform>& card : cards) {
                    if (card) {
                        // Each frame covers the fraction n of what is left, not of the whole way.
                        // Steps at n = 0.5 and then 0.75 leave a half and then an eighth, so the
                        // cards rush in early and land exactly at n = 1. The size shrinks by the
                        // same rule.
                        const stage::Vector3 at = card->transform().position();
                        const stage::Vector3 p = at + (to - at) * n;
                        card->transform().SetPosition({p.x, p.y, 0.0f});
                        const stage::Vector2 size = card->sizeDelta();
                        card->SetSizeDelta(size + (GiftCardLandedSize - size) * n);
                    }
                }
                return true;
            });
        co_await std::move(fly);
    }
    if (!self) {
        co_return;
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]) {
            // The flight moved the cards, so they return to their places before being hidden.
            cards[i]->SetAnchoredPosition(cardHomes[i]);
            cards[i]->object().SetActive(false);
        }
    }
    PayGift();
}

void LevelCompletePopup::PayGift() {
    // Lowered before the boosters are given, so a later OnDisable finds nothing owed.
    giftGivingInterupted_ = false;
    GiveChestGift(boosterGift_);
    Morva::MorDataManager::Save();
}

stage::Sequence LevelCompletePopup::SendCoinAnimation(
    std::vector<stage::Ref<stage::Transform>> collectedCoins, int nEarnedCoins) {
    const stage::Ref<LevelCompletePopup> self(this);
    ShowCoins(CurrencyManager::CoinNumber() - nEarnedCoins);
    // The carried coins are world objects and the counter is part of the UI, so the flight needs
    // the camera to bring both into one space. Without it the counter goes straight to the full
    // sum.
    const stage::Camera* camera = stage::Camera::main();
    if (camera == nullptr || !coinEndPos) {
        stage::Log::Warning(
            "The level complete popup needs a main camera and coinEndPos to fly "
            "the coins; they stay where they are.");
        ShowCoins(nCoins_ + nEarnedCoins);
        co_return;
    }
    // The counter's world point under the UI, where the carried coins land.
    const stage::Vector3 end = camera->ScreenToWorldPoint(coinEndPos->transform().position());
    const stage::Vector2 view = Morva::MorSize(*camera);
    struct Flight {
        stage::Ref<stage::Transform> coin;
        stage::Vector3 start;
        stage::Vector3 middle;
    };
    std::vector<Flight> flights;
    for (const stage::Ref<stage::Transform>& coin : collectedCoins) {
        if (!coin) {
            continue;
        }
        // Freed from whatever carried it, a coin no longer follows that object's moves while it
        // flies.
        coin->SetParent(nullptr, true);
        const stage::Vector3 at = coin->position();
        const stage::Vector3 start{at.x, at.y, 0.0f};
        const stage::Vector3 direction = TurnedUp(stage::Random::Range(0.0f, view.y / 4.0f));
        // The added 0.5 keeps the bend well away from the start, and the random part spreads the
        // coins so that they do not share one path.
        const float distance = (stage::Random::value() + 0.5f) * view.x;
        flights.push_back({coin, start, start + direction * distance});
    }
    // Capturing by reference works because flights and end live in this coroutine's frame, which
    // stays until the awaited loop is done. A coin removed on the way is skipped.
    stage::Sequence flight = MorSequences::PlayAnimationLoop(CoinFlightDuration, [&](float n) {
        n = stage::Mathf::Clamp(n, 0.0f, 1.0f);
        for (const Flight& f : flights) {
            if (f.coin) {
                const stage::Vector3 p = AlongCurve(f.start, f.middle, end, n);
                // Depth does not follow the curve: it runs evenly from 0, where every start was
                // put, to the depth of the counter's point.
                f.coin->SetPosition({p.x, p.y, n * end.z});
            }
        }
        return true;
    });
    co_await std::move(flight);
    if (self) {
        // The earned coins are added to the number shown, which was lowered by the same amount
        // above, so the counter ends at the balance read then.
        ShowCoins(nCoins_ + nEarnedCoins);
    }
}

// The advert's coins start and end within the UI, so no camera is needed here. One coin is made
// for each coin earned, all leaving from coinStartPos.
stage::Sequence LevelCompletePopup::SendRewardedCoinAnimation(int nEarnedCoins) {
    const stage::Ref<LevelCompletePopup> self(this);
    ShowCoins(CurrencyManager::CoinNumber() - nEarnedCoins);
    if (!coinStartPos || !coinEndPos) {
        ShowCoins(nCoins_ + nEarnedCoins);
        co_return;
    }
    const stage::Vector3 end = coinEndPos->transform().position();
    const stage::Vector3 start = coinStartPos->transform().position();
    struct Flight {
        stage::Ref<stage::Transform> coin;
        stage::Vector3 middle;
    };
    std::vector<Flight> flights;
    for (int i = 0; i < nEarnedCoins; ++i) {
        stage::Object* coin = coinTemplate.Instantiate(&transform());
        if (coin == nullptr) {
            // The coins made so far still fly, and the counter still rises by the whole sum, since
            // it does not depend on how many were made.
            break;  // the template's error is logged once it fails
        }
        coin->transform().SetPosition(start);
        // A whole turn of directions makes the coins burst out to all sides before they bend
        // towards the counter.
        const stage::Vector3 direction = TurnedUp(static_cast<float>(stage::Random::Range(0, 360)));
        const float distance =
            (stage::Random::value() + 0.2f) * static_cast<float>(stage::Screen::width());
        flights.push_back({coin->transform(), start + direction * distance});
    }
    stage::Sequence flight =
        MorSequences::PlayAnimationLoop(RewardedCoinFlightDuration, [&](float n) {
            n = stage::Mathf::Clamp(n, 0.0f, 1.0f);
            for (const Flight& f : flights) {
                if (f.coin) {
                    f.coin->SetPosition(AlongCurve(start, f.middle, end, n));
                }
            }
            return true;
        });
    co_await std::move(flight);
    if (self) {
        ShowCoins(nCoins_ + nEarnedCoins);
    }
}

void LevelCompletePopup::ShowCoins(std::int64_t coins) {
    // Kept even without a text to show it, because both flights add the earned coins to this
    // number when they end.
    nCoins_ = coins;
    if (coinText) {
        coinText->SetText(std::to_string(coins));
    }
}
