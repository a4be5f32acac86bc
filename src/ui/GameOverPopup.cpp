/*
 * Runs two independent sequences from Start, the background's fade and the countdown, while
 * ShowContinueOffer, called from outside, sets which buttons show. The countdown does not know
 * whether there was an offer: it runs either way and hides the group at its end.
 */
#include "ui/GameOverPopup.h"

#include <cmath>
#include <string>

#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "ui/MorColor.h"

void GameOverPopup::Fields(stage::FieldVisitor& f) {
    f("restartButton", restartButton, stage::Required);
    f("continueRewardedContainer", continueRewardedContainer);
    f("continueRewardedButton", continueRewardedButton);
    f("skipRewardedButton", skipRewardedButton);
    f("backgroundImage", backgroundImage);
    f("countDownText", countDownText);
    f("countDownBar", countDownBar);
}

void GameOverPopup::Start() {
    StartSequence(FadeInAnimation());
    StartSequence(ContinueCountDownAnimation(CountDownDuration));
}

void GameOverPopup::ShowContinueOffer(bool offer) {
    if (continueRewardedContainer) {
        continueRewardedContainer->object().SetActive(offer);
    }
    if (!offer || !restartButton) {
        return;
    }
    restartButton->object().SetActive(false);
    // The delayed call gets its own copy of the ref and tests it when it fires, as the button may
    // be gone by then. Restart returns after 3 of the countdown's 5 seconds, so both choices show
    // for about 2.
    const stage::Ref<stage::Button> restart = restartButton;
    StartSequence(Morva::MorSequences::CallDelayed(RestartButtonDelay, [restart] {
        if (restart) {
            restart->object().SetActive(true);
        }
    }));
}

stage::Sequence GameOverPopup::FadeInAnimation() {
    const stage::Ref<stage::Image> background = backgroundImage;
    if (!background) {
        co_return;
    }
    // The authored colour must be read before the first step changes it; the fade starts from the
    // same colour with alpha 0.
    const stage::Color to = background->color();
    const stage::Color from = MorColor::ChangeAlpha(to, 0.0f);
    stage::Sequence fade = Morva::MorSequences::PlayAnimationLoop(FadeInDuration, [=](float n) {
        if (!background) {
            return false;
        }
        background->SetColor(stage::Color::Lerp(from, to, stage::Mathf::Clamp(n, 0.0f, 1.0f)));
        return true;
    });
    co_await std::move(fade);
}

stage::Sequence GameOverPopup::ContinueCountDownAnimation(float duration) {
    const stage::Ref<stage::Text> text = countDownText;
    const stage::Ref<stage::Image> bar = countDownBar;
    stage::Sequence countDown = Morva::MorSequences::PlayAnimationLoop(duration, [=](float n) {
        if (text) {
            // Rounded up so that a started second still counts: at n = 0.5 of 5 seconds 2.5 are
            // left and the text says 3, reaching 0 only at the end.
            text->SetText(std::to_string(static_cast<int>(std::ceil((1.0f - n) * duration))));
        }
        if (bar) {
            bar->SetFillAmount(1.0f - n);
        }
        return true;
    });
    co_await std::move(countDown);
    // The offer goes; restart, and everything else, stays as it is.
    if (continueRewardedContainer) {
        continueRewardedContainer->object().SetActive(false);
    }
}
