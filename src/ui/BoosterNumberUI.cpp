/*
 * Keeps three on-screen booster counts in step with BoosterDataManager by comparing them each
 * frame with the numbers last shown. It also tells other code where the icon of a given booster
 * sits.
 */
#include "ui/BoosterNumberUI.h"

#include <string>

#include "platform/core/FieldVisitor.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"

void BoosterNumberUI::Fields(stage::FieldVisitor& f) {
    f("numberOfShieldText", numberOfShieldText);
    f("numberOfDoubleDudeText", numberOfDoubleDudeText);
    f("numberOfSpeedText", numberOfSpeedText);
    f("shieldIconTransform", shieldIconTransform);
    f("doubleDudeIconTransform", doubleDudeIconTransform);
    f("speedIconTransform", speedIconTransform);
}

void BoosterNumberUI::Start() {
    // The remembered counts begin at 0, so without forcing, a player who owns 0 would keep seeing
    // the authored placeholder.
    Refresh(true);
}

void BoosterNumberUI::Update() {
    Refresh(false);
}

stage::RectTransform* BoosterNumberUI::GetBoosterIconTransform(
    const std::shared_ptr<BoosterType>& boosterType) {
    if (boosterType == nullptr) {
        return nullptr;
    }
    // Shared pointers compare by address, so only the very objects BoosterTypeList hands out
    // match, not a copy with equal contents.
    if (boosterType == BoosterTypeList::SpeedBooster()) {
        return speedIconTransform.Get();
    }
    if (boosterType == BoosterTypeList::ShieldBooster()) {
        return shieldIconTransform.Get();
    }
    if (boosterType == BoosterTypeList::ExtraDudeBooster()) {
        return doubleDudeIconTransform.Get();
    }
    return nullptr;
}

void BoosterNumberUI::Refresh(bool always) {
    Show(numberOfShieldText.Get(), nShield, BoosterDataManager::NumberOfShield(), always);
    Show(numberOfDoubleDudeText.Get(), nDoubleDude, BoosterDataManager::NumberOfDoubleDude(),
         always);
    Show(numberOfSpeedText.Get(), nSpeed, BoosterDataManager::NumberOfSpeed(), always);
}

void BoosterNumberUI::Show(stage::Text* text, std::int32_t& shown, std::int32_t now, bool always) {
    if (!always && shown == now) {
        return;
    }
    // `shown` refers to the caller's field, so this is what stops the next frame from redrawing.
    // It is updated even when no text is assigned.
    shown = now;
    if (text != nullptr) {
        text->SetText(std::to_string(now));
    }
}
