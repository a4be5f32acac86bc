/*
 * Cycles through a list of popup templates. Start opens the first choice, and Update then watches
 * popup_: while it refers to a live popup a key press only removes it, and once it reads empty the
 * following template is opened. Opening and closing therefore meet only through popup_ and shown_.
 */
#include "ui/testbed/PopupTestbed.h"

#include "framework/MorPopup.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "progression/CurrencyManager.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"

namespace {

constexpr std::int64_t StarsOfAWin = 3;

}  // namespace

void PopupTestbed::Fields(stage::FieldVisitor& f) {
    f("popupTemplates", popupTemplates);
    f("first", first);
    f("starsBefore", starsBefore);
    f("coinsBefore", coinsBefore);
    f("coinsEarned", coinsEarned);
}

void PopupTestbed::Start() {
    Open(first);
}

void PopupTestbed::Update() {
    const bool next = stage::Input::GetKeyDown(stage::KeyCode::Space) ||
                      stage::Input::GetKeyDown(stage::KeyCode::Right);
    if (!popup_) {
        Open(shown_ + 1);
    } else if (next) {
        if (auto* window = popup_->GetComponent<Morva::MorPopup>()) {
            window->Remove();
        } else {
            stage::Destroy(*popup_);  // the advert screens have no popup window
        }
    }
}

void PopupTestbed::Open(int index) {
    if (popupTemplates.empty()) {
        return;
    }
    // The index wraps, so with 4 templates the one after index 3 is 3 + 1 = 4, which gives 0
    // again.
    shown_ = index % static_cast<int>(popupTemplates.size());
    stage::Object* popup = popupTemplates[static_cast<size_t>(shown_)].Instantiate();
    popup_ = popup;
    if (popup == nullptr) {
        return;
    }
    // With the default fields the balances become 4 + 3 = 7 stars and 120 + 5 = 125 coins, set
    // before the counting animation is built.
    if (auto* complete = popup->GetComponent<LevelCompletePopup>()) {
        // The level has paid the win before it opens the popup.
        CurrencyManager::SetStarNumber(starsBefore + StarsOfAWin);
        CurrencyManager::SetCoinNumber(coinsBefore + coinsEarned);
        complete->StartSequence(complete->PlayAnimation({}, coinsEarned, StarsOfAWin));
    }
    if (auto* gameOver = popup->GetComponent<GameOverPopup>()) {
        gameOver->ShowContinueOffer(true);
    }
}
