/*
 * Lets the player choose boosters from stock, for coins or for a rewarded video, and can lead them
 * to one booster with an animated hand. Awake binds the entries to their kinds; each click then
 * changes an entry and the running totalPrice, and UpdateButtonStates redraws everything from that
 * state. Choices are only recorded here: neither the coins nor the stock held by the managers is
 * reduced. ShowTutorial relies on the list that Awake fills.
 */
#include "ui/BoosterPopup.h"

#include "framework/MorEasing.h"
#include "framework/MorInterpolation.h"
#include "framework/MorPopup.h"
#include "framework/MorSequences.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/MaxSDKManager.h"
#include "ui/RewardedBooster.h"

namespace {

// Buttons may be left unassigned in the authored data, so a missing one is skipped.
void SetInteractable(const stage::Ref<stage::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

void SetShown(const stage::Ref<stage::Text>& text, bool shown) {
    if (text) {
        text->object().SetActive(shown);
    }
}

}  // namespace

void BoosterPopup::BoosterButton::Fields(stage::FieldVisitor& f) {
    f("button", button);
    f("priceText", priceText);
    f("amountLeftText", amountLeftText);
    f("buttonBackground", buttonBackground);
    f("tutorialHandPosition", tutorialHandPosition);
}

// Lets an entry be authored as a nested JSON object: a second visitor over that object runs the
// entry's own Fields, so its names are listed in one place.
void stage::FieldCodec<BoosterPopup::BoosterButton>::Read(const nlohmann::json& v,
                                                          BoosterPopup::BoosterButton& out,
                                                          LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a booster entry {\"button\": id, \"priceText\": id, ...}", v);
    }
    FieldVisitor entry(v, context);
    out.Fields(entry);
}

void BoosterPopup::Fields(stage::FieldVisitor& f) {
    f("closeButtons", closeButtons);
    f("coinText", coinText);
    f("speedBoosterButton", speedBoosterButton);
    f("doubleDudeBoosterButton", doubleDudeBoosterButton);
    f("shieldBoosterButton", shieldBoosterButton);
    f("boosterButtonColor", boosterButtonColor);
    f("boosterButtonSelectedColor", boosterButtonSelectedColor);
    f("tutorialFingerImage", tutorialFingerImage);
    f("fingerUpSprite", fingerUpSprite);
    f("fingerDownSprite", fingerDownSprite);
    f("playButtonFingerPos", playButtonFingerPos);
    f("noMoneyPopupTemplate", noMoneyPopupTemplate);
}

// Creation: the entries take the owned counts, and the hand stays hidden unless a tutorial runs.
void BoosterPopup::Awake() {
    struct Kind {
        BoosterButton& entry;
        std::shared_ptr<BoosterType> type;
        const char* eventName;
    };
    // This order sets the indexes ShowTutorial takes: 0 is speed, 1 is shield, 2 is double.
    const Kind kinds[] = {
        {speedBoosterButton, BoosterTypeList::SpeedBooster(), "speed"},
        {shieldBoosterButton, BoosterTypeList::ShieldBooster(), "shield"},
        {doubleDudeBoosterButton, BoosterTypeList::ExtraDudeBooster(), "double"},
    };
    boosterButtons.clear();
    for (const Kind& kind : kinds) {
        BoosterButton& entry = kind.entry;
        entry.boosterType = kind.type;
        entry.eventName = kind.eventName;
        entry.price = BoosterDataManager::BoosterPrice;
        entry.amount = BoosterDataManager::NumberOf(kind.type);
        // `amount` stays at the owned count while `currentAmount` drops when one is chosen;
        // comparing the two later tells stock from purchase.
        entry.currentAmount = entry.amount;
        boosterButtons.push_back(&entry);
        if (entry.button) {
            // `entry` refers to a member of this popup, not to a loop local, so capturing it by
            // reference outlives the loop.
            entry.button->onClick().Subscribe([this, &entry] { OnBoosterButtonClicked(entry); });
        }
    }
    if (tutorialFingerImage) {
        tutorialFingerImage->object().SetActive(false);
    }
    UpdateButtonStates();
}

void BoosterPopup::ShowTutorial(int idx) {
    if (idx < 0 || idx >= static_cast<int>(boosterButtons.size())) {
        stage::Log::Error("BoosterPopup: there is no booster entry " + std::to_string(idx) +
                          " to lead the player to");
        return;
    }
    tutorialMode = true;
    DisableCloseButtons();
    for (int i = 0; i < static_cast<int>(boosterButtons.size()); ++i) {
        // Only the chosen entry can be pressed. Nothing here enables the others again, so they
        // stay locked after the choice.
        SetInteractable(boosterButtons[static_cast<size_t>(i)]->button, i == idx);
    }
    if (!tutorialFingerImage) {
        return;
    }
    tutorialFingerImage->object().SetActive(true);
    const BoosterButton& entry = *boosterButtons[static_cast<size_t>(idx)];
    if (auto* hand = tutorialFingerImage->GetComponent<stage::RectTransform>();
        hand != nullptr && entry.tutorialHandPosition) {
        hand->SetAnchoredPosition(entry.tutorialHandPosition->anchoredPosition());
    }
    // Reached only with a hand image assigned; without one the tutorial still restricts the
    // buttons.
    StartSequence(HandAnimation());
}

void BoosterPopup::DisableCloseButtons() {
    SetCloseButtonsInteractable(false);
}

void BoosterPopup::EnableCloseButtons() {
    SetCloseButtonsInteractable(true);
}

void BoosterPopup::SetCloseButtonsInteractable(bool interactable) {
    for (const stage::Ref<stage::Button>& button : closeButtons) {
        SetInteractable(button, interactable);
    }
}

// Call this after any change to an entry or to totalPrice, since the labels do not follow by
// themselves.
void BoosterPopup::UpdateButtonStates() {
    for (BoosterButton* entry : boosterButtons) {
        if (entry->buttonBackground) {
            entry->buttonBackground->SetColor(entry->Activated() ? boosterButtonSelectedColor
                                                                 : boosterButtonColor);
        }
        if (entry->priceText) {
            entry->priceText->SetText(std::to_string(entry->price));
        }
        if (entry->amountLeftText) {
            entry->amountLeftText->SetText(std::to_string(entry->currentAmount));
        }
        // With none owned the price shows; otherwise the count.
        const bool noneOwned = entry->amount <= 0;
        // The test uses `amount`, not `currentAmount`: a player who owns 1 and has chosen it sees
        // the count 0, not the price.
        SetShown(entry->priceText, noneOwned);
        SetShown(entry->amountLeftText, !noneOwned);
    }
    if (coinText) {
        // The coins are still all held, so the cost of the chosen boosters is subtracted for
        // display only.
        coinText->SetText(std::to_string(CurrencyManager::CoinNumber() - totalPrice));
    }
}

// Toggles an entry. Choosing tries stock first, then coins, and offers a video when both fall
// short.
void BoosterPopup::OnBoosterButtonClicked(BoosterButton& entry) {
    if (entry.selectedByRewarded) {
        return;  // a booster a video gave cannot be given back
    }
    if (entry.selected) {
        entry.selected = false;
        // Choosing from stock leaves currentAmount one below amount, for example 1 against 2,
        // while a purchase leaves both equal. Equality therefore means coins were set aside, and
        // they are freed again.
        if (entry.amount == entry.currentAmount) {
            totalPrice -= entry.price;  // it had been bought
        } else {
            entry.currentAmount = entry.amount;  // it came from stock
        }
    } else if (entry.currentAmount >= 1) {
        entry.selected = true;
        --entry.currentAmount;
    } else if (CurrencyManager::CoinNumber() >= totalPrice + entry.price) {
        totalPrice += entry.price;
        entry.selected = true;
    } else {
        OpenNoMoneyPopup(entry);
    }
    if (tutorialMode) {
        // The tutorial's choice cannot be undone; the hand moves on to play.
        SetInteractable(entry.button, false);
        EnableCloseButtons();
        if (tutorialFingerImage && playButtonFingerPos) {
            if (auto* hand = tutorialFingerImage->GetComponent<stage::RectTransform>()) {
                hand->SetAnchoredPosition(playButtonFingerPos->anchoredPosition());
            }
        }
    }
    UpdateButtonStates();
}

// Short of coins: a rewarded video gives the booster for this attempt only.
void BoosterPopup::OpenNoMoneyPopup(BoosterButton& entry) {
    stage::Object* made = noMoneyPopupTemplate.Instantiate();
    RewardedBooster* window = made != nullptr ? made->GetComponent<RewardedBooster>() : nullptr;
    // A template without a RewardedBooster still leaves an object behind, so it is destroyed
    // before giving up.
    if (window == nullptr) {
        stage::Log::Error("BoosterPopup: the not-enough-coins window cannot be shown");
        if (made != nullptr) {
            stage::Destroy(*made);
        }
        return;
    }
    // The handlers below run later, when either window may be gone, so they hold references they
    // can test instead of raw pointers.
    const stage::Ref<RewardedBooster> opened = window;
    const stage::Ref<BoosterPopup> self = this;
    // Goes through MorPopup when the window has one and destroys the object otherwise. Both the
    // close button and the video's end use it, so it first tests that the window is still there.
    auto remove = [opened] {
        if (opened) {
            if (auto* popup = opened->GetComponent<Morva::MorPopup>()) {
                popup->Remove();
            } else {
                stage::Destroy(opened->object());
            }
        }
    };
    if (window->closeButton) {
        window->closeButton->onClick().Subscribe(remove);
    }
    if (!window->rewardedButton) {
        return;
    }
    window->rewardedButton->onClick().Subscribe([self, &entry, remove] {
        MaxSDKManager* ads = MaxSDKManager::Instance();
        // `self` is tested before `entry` is touched, because the entry lives inside the popup.
        // With no video ready the click does nothing and the offer stays open.
        if (!self || ads == nullptr || !ads->IsRewardedReady()) {
            return;
        }
        // The close buttons stay off until the video reports back, so the popup cannot be closed
        // with them in between.
        self->DisableCloseButtons();
        FirebaseSDKManager::SendRewardedBooster(entry.eventName);
        ads->ShowRewarded([self, &entry, remove](bool watched) {
            stage::Log::Info(std::string("Watched") + (watched ? "True" : "False"));
            if (!self) {
                return;  // the offer went while the video played
            }
            // A video that was not watched to the end gives nothing, but the offer closes either
            // way. Once this is true, clicks on the entry are ignored.
            entry.selectedByRewarded = watched;
            remove();
            self->UpdateButtonStates();
            self->EnableCloseButtons();
        });
    });
}

// Press, hold, release, over and over, until the popup goes.
stage::Sequence BoosterPopup::HandAnimation() {
    const Morva::MorInterpolation scale(
        1.0f, HandPressedScale,
        Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::SmoothStop2));
    // The image can be destroyed during any wait, so it is tested again after each one before it
    // is used; the loop condition covers the last wait.
    const stage::Ref<stage::Image> hand = tutorialFingerImage;
    auto setScale = [hand](float s) {
        if (hand) {
            hand->transform().SetLocalScale({s, s, 1.0f});
        }
    };
    while (hand) {
        hand->SetSprite(fingerUpSprite);
        // The step function captures locals by reference, which is sound because they live in the
        // coroutine's frame across the wait.
        co_await Morva::MorSequences::PlayAnimationLoop(HandPressDuration, [&](float n) {
            setScale(scale.Interpolate(n));
            return true;
        });
        if (!hand) {
            co_return;
        }
        hand->SetSprite(fingerDownSprite);
        co_await stage::WaitSeconds{HandHoldDuration};
        if (!hand) {
            co_return;
        }
        hand->SetSprite(fingerUpSprite);
        // Sets the exact pressed size, so the release starts from there whatever value the last
        // press step left.
        setScale(HandPressedScale);
        co_await Morva::MorSequences::PlayAnimationLoop(HandReleaseDuration, [&](float n) {
            // The same curve runs backwards, from the pressed scale towards 1, ready for the next
            // press.
            setScale(scale.InterpolateReverse(n));
            return true;
        });
    }
}
