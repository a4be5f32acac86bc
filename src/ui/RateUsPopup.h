#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The rating request after a won level, beside a Morva::MorPopup. It is due on the levels
// numbered 0, 15, 50 and 70, at most once per level number while the game runs, and never again
// once the player has pressed rate-us. Its close buttons dismiss it without that promise.
//
// How the level uses it, after a win:
//
//   if (RateUsPopup::ShowRateUs()) { co_await ShowPopup(rateUsPopupTemplate); }
//
// and while it is due the level shows no interstitial advert and hides the rewarded coin button.
class RateUsPopup : public stage::Component {
public:
    // Whether the popup is due on the current level.
    static bool ShowRateUs();
    // "rate_us_clicked": the player has pressed rate-us once.
    static bool Clicked();
    static void SetClicked(bool clicked);
    // The level number the popup was last shown on in this run; -1 before the first.
    static int LastShownLevel();
    static void SetLastShownLevel(int level);

    // Opens the store page, closes the popup, remembers the press and saves.
    void OnRateUsButtonClicked();

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    stage::Ref<stage::Button> rateUsButton;
};
