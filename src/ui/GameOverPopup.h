#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The window of a lost attempt, beside a Morva::MorPopup. Its background fades in, and a
// five-second countdown runs under the continue offer and hides the offer when it ends.
//
// How the level opens it:
//
//   auto* popup = gameOverPopupTemplate.Instantiate()->GetComponent<GameOverPopup>();
//   popup->restartButton->onClick().Subscribe(...);           // remove it, restart in place
//   popup->ShowContinueOffer(target.arrivedDudeNumber > 0);
//   popup->continueRewardedButton->onClick().Subscribe(...);  // the continue advert
//
// and removes it with popup->GetComponent<Morva::MorPopup>()->Remove().
class GameOverPopup final : public stage::Component {
public:
    static constexpr float FadeInDuration = 0.2f;      // seconds
    static constexpr float CountDownDuration = 5.0f;   // seconds of the continue offer
    static constexpr float RestartButtonDelay = 3.0f;  // restart hidden beside the offer

    // With an offer: the continue group shows and the restart button hides for three seconds.
    // Without one: the group hides and restart stays.
    void ShowContinueOffer(bool offer);

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    stage::Ref<stage::Button> restartButton;                     // restart from the checkpoint
    stage::Ref<stage::RectTransform> continueRewardedContainer;  // the offer: button, countdown
    stage::Ref<stage::Button> continueRewardedButton;            // continue for an advert
    stage::Ref<stage::Button> skipRewardedButton;                // the template decides; no code
    stage::Ref<stage::Image> backgroundImage;  // its authored colour is what it fades in to
    stage::Ref<stage::Text> countDownText;     // whole seconds left
    stage::Ref<stage::Image> countDownBar;     // filled: the fraction left

private:
    stage::Sequence FadeInAnimation();
    stage::Sequence ContinueCountDownAnimation(float duration);
};
