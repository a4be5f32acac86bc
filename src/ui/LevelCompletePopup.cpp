#include "ui/LevelCompletePopup.h"

#include <string>
#include <utility>

#include "framework/CameraExtentions.h"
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
#include "progression/CurrencyManager.h"

namespace {

using Morva::MorEasing;
using Morva::MorSequences;

constexpr float StarDelay = 0.25f;          // from the popup's start to the first star
constexpr float StarFlightDuration = 0.3f;  // one star into the chest
constexpr float ChestPulseDuration = 0.1f;  // the chest's bounce as a star lands
constexpr float ChestPulseScale = 1.1f;
constexpr float CoinFlightDuration = 0.25f;         // carried coins into the counter
constexpr float RewardedCoinFlightDuration = 0.5f;  // advert coins into the counter

// A coin's way into the counter: out towards `middle`, bending into `end` as n runs to 1.
stage::Vector3 AlongCurve(stage::Vector3 start, stage::Vector3 middle, stage::Vector3 end,
                          float n) {
    const stage::Vector3 q = start + (middle - start) * n;
    return q + (end - q) * n;
}

stage::Vector3 TurnedUp(float degrees) {
    return (stage::Quaternion::Euler(0.0f, 0.0f, degrees) * stage::Vector3::up()).normalized();
}

}  // namespace

void LevelCompletePopup::Fields(stage::FieldVisitor& f) {
    f("continueButton", continueButton);
    f("rewardedCoinButton", rewardedCoinButton);
    f("chestTransform", chestTransform);
    f("starText", starText);
    f("starBar", starBar);
    f("starImages", starImages);
    f("coinText", coinText);
    f("coinTemplate", coinTemplate);
    f("coinStartPos", coinStartPos);
    f("coinEndPos", coinEndPos);
}

void LevelCompletePopup::Start() {
    StartSequence(RewardedButtonAnim());
}

stage::Sequence LevelCompletePopup::PlayAnimation(
    std::vector<stage::Ref<stage::Transform>> collectedCoins, int nEarnedCoins,
    std::int64_t nEarnedStars) {
    // The level runs this on itself: the popup may go while it waits.
    const stage::Ref<LevelCompletePopup> self(this);
    const std::int64_t starCounter = CurrencyManager::StarNumber();
    nStars_ = starCounter - nEarnedStars;
    totalStars_ = starCounter;
    ShowCoins(CurrencyManager::CoinNumber() - nEarnedCoins);
    UpdateStarNumberText();

    co_await stage::WaitSeconds{StarDelay};
    for (std::int64_t i = 0; i < nEarnedStars && self; ++i) {
        const int starIdx = static_cast<int>(i);
        stage::Sequence snap = SnapStar(StarFlightDuration, starIdx);
        co_await std::move(snap);
        if (!self) {
            co_return;
        }
        ++nStars_;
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
    stage::Sequence coins = SendCoinAnimation(std::move(collectedCoins), nEarnedCoins);
    co_await std::move(coins);
    co_await stage::NextFrame{};
}

void LevelCompletePopup::UpdateStarNumberText() {
    if (starText) {
        starText->SetText(std::to_string(nStars_) + "/" + "15");
    }
    if (starBar) {
        starBar->SetFillAmount(static_cast<float>(nStars_) /
                               static_cast<float>(CurrencyManager::StarChestStarNumber));
    }
}

stage::Sequence LevelCompletePopup::SnapStar(float duration, int starIdx) {
    if (starIdx >= static_cast<int>(starImages.size()) || !starImages[starIdx] || !chestTransform) {
        co_return;
    }
    stage::RectTransform* star = &starImages[starIdx]->rectTransform();
    const stage::Ref<stage::RectTransform> starRef(star);
    const stage::Vector2 from = star->anchoredPosition();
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
    const stage::Ref<stage::Button> button = rewardedCoinButton;
    const Morva::MorInterpolation pulse(1.0f, RewardedButtonPulseScale,
                                        MorEasing::SmoothStart2Stop2);
    stage::Sequence loop = MorSequences::PlayAnimationLoopRepeat(
        RewardedButtonPulsePeriod, [=](float n, int loopCounter) {
            if (!button) {
                return false;
            }
            const float s = pulse.InterpolatePingPong(n, loopCounter);
            button->transform().SetLocalScale({s, s, 0.0f});
            return true;
        });
    co_await std::move(loop);
}

stage::Sequence LevelCompletePopup::SendCoinAnimation(
    std::vector<stage::Ref<stage::Transform>> collectedCoins, int nEarnedCoins) {
    const stage::Ref<LevelCompletePopup> self(this);
    ShowCoins(CurrencyManager::CoinNumber() - nEarnedCoins);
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
        coin->SetParent(nullptr, true);
        const stage::Vector3 at = coin->position();
        const stage::Vector3 start{at.x, at.y, 0.0f};
        const stage::Vector3 direction = TurnedUp(stage::Random::Range(0.0f, view.y / 4.0f));
        const float distance = (stage::Random::value() + 0.5f) * view.x;
        flights.push_back({coin, start, start + direction * distance});
    }
    stage::Sequence flight = MorSequences::PlayAnimationLoop(CoinFlightDuration, [&](float n) {
        n = stage::Mathf::Clamp(n, 0.0f, 1.0f);
        for (const Flight& f : flights) {
            if (f.coin) {
                const stage::Vector3 p = AlongCurve(f.start, f.middle, end, n);
                f.coin->SetPosition({p.x, p.y, n * end.z});
            }
        }
        return true;
    });
    co_await std::move(flight);
    if (self) {
        ShowCoins(nCoins_ + nEarnedCoins);
    }
}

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
            break;  // the template's error is logged once it fails
        }
        coin->transform().SetPosition(start);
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
    nCoins_ = coins;
    if (coinText) {
        coinText->SetText(std::to_string(coins));
    }
}
