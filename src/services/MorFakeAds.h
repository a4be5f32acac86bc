#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The offline advert screens. Each keeps itself alive across scene loads and draws above every
// other screen (sorting order 20, the loading cover uses 3).
class MorFakeAdScreen : public stage::Component {
public:
    static constexpr int SortingOrder = 20;

    void Awake() override;
};

// A banner along the bottom of the screen.
class MorFakeBanner : public MorFakeAdScreen {};

// A full-screen interstitial: its close button appears once the countdown has run out and
// removes the screen.
class MorFakeInter final : public MorFakeAdScreen {
public:
    static constexpr float CloseAfterSeconds = 3.0f;  // real seconds

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    stage::Ref<stage::Button> closeButton;
    stage::Ref<stage::Text> countdownText;  // "Advert closes in 3"

private:
    float secondsLeft_ = CloseAfterSeconds;  // run-time
};

// A full-screen rewarded video: the reward button appears once the video has "played" to the
// end; the close button gives up the reward. Both remove the screen.
class MorFakeRewarded final : public MorFakeAdScreen {
public:
    static constexpr float RewardAfterSeconds = 5.0f;  // real seconds

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // What the buttons report; MorEditorAdsManager attaches it.
    void SetCallback(std::function<void(bool watched)> callback) {
        callback_ = std::move(callback);
    }

    stage::Ref<stage::Button> closeButton;
    stage::Ref<stage::Button> giveRewardButton;
    stage::Ref<stage::Text> countdownText;  // "Reward in 5"

private:
    void Finish(bool watched);

    std::function<void(bool watched)> callback_;  // run-time
    float secondsLeft_ = RewardAfterSeconds;      // run-time
    bool finished_ = false;                       // run-time: one report per screen
};
