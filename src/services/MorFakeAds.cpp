/*
 * Drives the offline advert screens with a real-time countdown. Update lowers secondsLeft_ each
 * frame and refreshes the label; on the frame it reaches zero, it writes the final label and shows
 * the button that was hidden in Start. The interstitial's button just destroys the screen, while
 * both buttons of the rewarded video go through Finish, which also reports the result.
 */
#include "services/MorFakeAds.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace {

std::string Seconds(float secondsLeft) {
    // Rounded up, so 2.1 seconds left reads "3" and the label shows "1" until the countdown ends.
    return std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

void SetShown(const stage::Ref<stage::Button>& button, bool shown) {
    if (button) {
        button->object().SetActive(shown);
    }
}

void SetLabel(const stage::Ref<stage::Text>& text, std::string label) {
    if (text) {
        text->SetText(std::move(label));
    }
}

}  // namespace

// The screens below inherit this; one that overrides Awake must call it to keep its sorting order
// and survive scene loads.
void MorFakeAdScreen::Awake() {
    stage::DontDestroyOnLoad(object());
    if (auto* canvas = GetComponent<stage::Canvas>()) {
        canvas->SetSortingOrder(SortingOrder);
    }
}

void MorFakeInter::Fields(stage::FieldVisitor& f) {
    f("closeButton", closeButton);
    f("countdownText", countdownText);
}

void MorFakeInter::Start() {
    SetShown(closeButton, false);
    if (closeButton) {
        closeButton->onClick().Subscribe([this] { stage::Destroy(object()); });
    }
}

void MorFakeInter::Update() {
    // Once the countdown is over nothing more happens here, so the final label and the button are
    // set only once.
    if (secondsLeft_ <= 0.0f) {
        return;
    }
    secondsLeft_ -= stage::Time::unscaledDeltaTime();
    if (secondsLeft_ > 0.0f) {
        SetLabel(countdownText, "Advert closes in " + Seconds(secondsLeft_));
        return;
    }
    SetLabel(countdownText, "Tap X to close the advert");
    SetShown(closeButton, true);
}

void MorFakeRewarded::Fields(stage::FieldVisitor& f) {
    f("closeButton", closeButton);
    f("giveRewardButton", giveRewardButton);
    f("countdownText", countdownText);
}

void MorFakeRewarded::Start() {
    // Only the reward button is hidden; the close button works from the start and reports false
    // even after the countdown.
    SetShown(giveRewardButton, false);
    if (closeButton) {
        closeButton->onClick().Subscribe([this] { Finish(false); });
    }
    if (giveRewardButton) {
        giveRewardButton->onClick().Subscribe([this] { Finish(true); });
    }
}

void MorFakeRewarded::Update() {
    if (secondsLeft_ <= 0.0f) {
        return;
    }
    secondsLeft_ -= stage::Time::unscaledDeltaTime();
    if (secondsLeft_ > 0.0f) {
        SetLabel(countdownText, "Reward in " + Seconds(secondsLeft_));
        return;
    }
    SetLabel(countdownText, "Reward earned!");
    SetShown(giveRewardButton, true);
}

void MorFakeRewarded::Finish(bool watched) {
    if (finished_) {
        return;
    }
    // Set before the callback, so a second click, or a call made from within the callback, cannot
    // report again.
    finished_ = true;
    stage::Destroy(object());
    if (callback_) {
        callback_(watched);
    }
}
