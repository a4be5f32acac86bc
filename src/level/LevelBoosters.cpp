/*
 * Offers boosters at the start of an attempt and turns them into effects on the level's dudes.
 * ShowBoosterPopup opens the offer and hooks its close buttons; closing it copies the choices, and
 * once the popup is removed they are applied, paid for and stored. ApplyBooster picks the method
 * for one kind and also serves pick-ups collected during play, which involve no popup or price.
 * The effects go to the dudes in dudeController's list, so that controller must be found and its
 * dudes created first.
 */
#include <algorithm>
#include <string>

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudeShield.h"
#include "dudes/DudeView.h"
#include "dudes/ExtraDudeEffect.h"
#include "framework/MorPopup.h"
#include "level/GameUIController.h"
#include "level/LevelController.h"
#include "level/LevelOutcome.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "progression/DudeSkin.h"
#include "progression/DudeSkinManager.h"
#include "services/FacebookSDKManager.h"
#include "ui/BoosterPopup.h"

namespace {

// An instance of the booster's dude effect on `dude`, at its feet; null when it cannot be made.
stage::Object* AttachEffect(const BoosterType& boosterType, Dude& dude) {
    stage::Object* effect = boosterType.dudeEffectTemplate.Instantiate(&dude.transform());
    if (effect != nullptr) {
        effect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    return effect;
}

}  // namespace

// The offer opens over the running attempt. On a booster tutorial level its first start leads the
// player to one booster and gives the coins to buy it; the gift is paid once per level, so
// restarting cannot farm coins, and later starts offer boosters as on any other level.
void LevelController::ShowBoosterPopup() {
    const int order = LevelOrder();
    constexpr auto& tutorials = LevelOutcome::BoosterTutorialLevels;
    // Levels before the first tutorial level get no offer, which needs the list to begin with its
    // lowest order.
    if (order < tutorials[0]) {
        return;
    }
    if (!boosterPopupTemplate.IsSet()) {
        stage::Log::Error("The level has no popup template for BoosterPopup");
        return;
    }
    stage::Object* made = boosterPopupTemplate.Instantiate();
    BoosterPopup* popup = made != nullptr ? made->GetComponent<BoosterPopup>() : nullptr;
    if (popup == nullptr) {
        stage::Log::Error("The popup template '" + boosterPopupTemplate.name() +
                          "' has no window of the right kind");
        // The template was instantiated even though it has no BoosterPopup, so the instance is
        // destroyed rather than left in the scene.
        if (made != nullptr) {
            stage::Destroy(*made);
        }
        return;
    }
    // StartGame has just shown the HUD; it stays hidden under the offer until a close button
    // brings it back.
    if (gameUiController) {
        gameUiController->Hide();
    }
    const auto tutorial = std::find(tutorials.begin(), tutorials.end(), order);
    // The gift is marked as paid before the coins are added, and a restart then skips this block.
    // A player with 40 coins ends up with 40 plus one BoosterPrice. ShowTutorial gets the position
    // in the list, so the second tutorial level passes 1.
    if (tutorial != tutorials.end() && !BoosterDataManager::TutorialGiftPaid(order)) {
        BoosterDataManager::SetTutorialGiftPaid(order);
        CurrencyManager::SetCoinNumber(CurrencyManager::CoinNumber() +
                                       BoosterDataManager::BoosterPrice);
        popup->ShowTutorial(static_cast<int>(tutorial - tutorials.begin()));
        popup->UpdateButtonStates();
    }

    // The handlers outlive this call, so they hold a Ref that can be tested instead of a bare
    // pointer to a popup that may be gone.
    const stage::Ref<BoosterPopup> opened = popup;
    auto play = [this, opened] {
        if (!opened) {
            return;
        }
        if (gameUiController) {
            gameUiController->Show();
        }
        Morva::MorPopup* window = opened->GetComponent<Morva::MorPopup>();
        // What was chosen is read now: the popup is gone when the completion step runs.
        const BoosterPopup& offer = *opened;
        const std::int32_t price = offer.TotalPrice();
        // Holds copies, and the shared pointer keeps the booster type alive after the popup's
        // buttons are destroyed.
        struct Choice {
            std::shared_ptr<BoosterType> type;
            bool activated;
            std::int32_t currentAmount;
        };
        const Choice choices[] = {
            {offer.doubleDudeBoosterButton.boosterType, offer.doubleDudeBoosterButton.Activated(),
             offer.doubleDudeBoosterButton.currentAmount},
            {offer.shieldBoosterButton.boosterType, offer.shieldBoosterButton.Activated(),
             offer.shieldBoosterButton.currentAmount},
            {offer.speedBoosterButton.boosterType, offer.speedBoosterButton.Activated(),
             offer.speedBoosterButton.currentAmount},
        };
        // The level itself may be unloaded before the popup has finished closing; the Ref then
        // tests false and nothing is applied or charged.
        const stage::Ref<LevelController> self = this;
        auto apply = [self, choices, price] {
            if (!self) {
                return;
            }
            for (const Choice& choice : choices) {
                if (choice.activated) {
                    self->ApplyBooster(choice.type);
                }
            }
            // The balance is read again here, not when the offer opened, so coin changes made in
            // between are kept: 120 coins and a price of 50 leave 70.
            CurrencyManager::SetCoinNumber(CurrencyManager::CoinNumber() - price);
            // Amounts are stored for all three kinds, activated or not, as they stood when the
            // offer was closed.
            for (const Choice& choice : choices) {
                BoosterDataManager::UpdateBoosterNumber(choice.type, choice.currentAmount);
            }
        };
        // With a MorPopup the choices are applied as its removal's completion step. Without one
        // the popup is destroyed directly and the copied choices are applied at once.
        if (window != nullptr) {
            window->Remove(apply);
        } else {
            stage::Destroy(opened->object());
            apply();
        }
    };
    for (const stage::Ref<stage::Button>& button : popup->closeButtons) {
        if (button) {
            button->onClick().Subscribe(play);
        }
    }
}

// Kinds are compared by pointer, so the argument must be the very instance BoosterTypeList hands
// out; an equal copy would match no branch. A kind that matches none is still reported through
// SendBooster but changes nothing in the level.
void LevelController::ApplyBooster(const std::shared_ptr<BoosterType>& boosterType) {
    if (boosterType == nullptr) {
        stage::Log::Warning("ApplyBooster: no booster kind to apply");
        return;
    }
    FacebookSDKManager::SendBooster();
    if (boosterType == BoosterTypeList::SpeedBooster()) {
        ApplySpeedBooster(*boosterType);
    } else if (boosterType == BoosterTypeList::ShieldBooster()) {
        ApplyShieldBooster(*boosterType);
    } else if (boosterType == BoosterTypeList::ExtraDudeBooster()) {
        ApplyExtraDudeBooster(*boosterType);
    }
}

// Riders on the rope and every later departure of this attempt ride at double speed.
void LevelController::ApplySpeedBooster(const BoosterType& boosterType) {
    dudeSendingSystem.ChangeDudeSpeed(DudeSendingSystem::FastSpeed);
    // The speed is already set on the sending system, so a dude whose effect cannot be made still
    // rides faster and merely lacks the look.
    for (DudeNode* node = dudeController->dudes.First(); node != nullptr; node = node->Next()) {
        if (Dude* dude = node->value.Get()) {
            AttachEffect(boosterType, *dude);
        }
    }
}

// The shield is a component of the effect, so each dude gets its own. It is recorded twice: on the
// dude, and in dudeShieldSystem, which LevelController steps. A dude whose effect fails stays
// unshielded and the loop goes on; dudes created later get none from this call.
void LevelController::ApplyShieldBooster(const BoosterType& boosterType) {
    for (DudeNode* node = dudeController->dudes.First(); node != nullptr; node = node->Next()) {
        Dude* dude = node->value.Get();
        if (dude == nullptr) {
            continue;
        }
        stage::Object* effect = AttachEffect(boosterType, *dude);
        DudeShield* shield = effect != nullptr ? effect->GetComponent<DudeShield>() : nullptr;
        if (shield == nullptr) {
            stage::Log::Error("The shield booster's effect has no DudeShield");
            continue;
        }
        dude->shield = shield;
        dudeShieldSystem.AddShield(*shield);
    }
}

// As many new dudes as were placed on the current deck this attempt wait behind them. They are
// not counted as placed, so a restart from this checkpoint does not make them again.
void LevelController::ApplyExtraDudeBooster(const BoosterType& boosterType) {
    CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    if (current == nullptr) {
        return;
    }
    const std::shared_ptr<DudeSkin> skin = DudeSkinManager::CurrentSkin();
    const int n = current->arrivedDudeNumber;
    // Orders go up by two so that each dude's effect can take the order just above it. With 3
    // dudes placed, the new ones get 3, 5 and 7 and their effects 4, 6 and 8.
    int order = n;
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<DudeType> type = skin ? skin->RandomDudeType() : nullptr;
        Dude* dude = dudeController->AddDudeFirst(type, order);
        if (dude == nullptr) {
            continue;
        }
        dude->view->SetModeWait();
        // The first n places are taken, so with n of 3 the new dudes stand at places 3, 4 and 5.
        dude->transform().SetPosition(stage::Vector3(current->GetDudePos(n + i)));
        if (stage::Object* effect = AttachEffect(boosterType, *dude)) {
            if (auto* flash = effect->GetComponent<ExtraDudeEffect>()) {
                flash->PlayEffect(type, order + 1);
            }
        }
        // Raises the running counter alone; RestartFromCheckPoint takes its number of dudes from
        // arrivedDudeNumber, which stays at n.
        ++current->arrivedDudeNumberCounter;
        order += 2;
    }
}
