/*
 * Decides when a rating request is due and handles the press on it. Two memories hold it back: the
 * stored click flag, which is checked first, and the last shown level, which lives only as long as
 * the process. Awake updates the second, so ShowRateUs turns false for the current level once the
 * popup exists.
 */
#include "ui/RateUsPopup.h"

#include <algorithm>
#include <array>

#include "framework/MorDataManager.h"
#include "framework/MorPopup.h"
#include "platform/core/FieldVisitor.h"
#include "services/BuildSettings.h"
#include "services/CustomSceneManager.h"
#include "services/ShareAndRate.h"

namespace {

constexpr std::array<int, 4> DueLevels = {0, 15, 50, 70};

// Not saved: a new run of the game may ask again on the same level.
int lastShownLevel = -1;

int CurrentLevelNo() {
    return CustomSceneManager::CurrentLevelData()->order;
}

}  // namespace

bool RateUsPopup::ShowRateUs() {
    if (Clicked()) {
        return false;
    }
    const int level = CurrentLevelNo();
    if (level == lastShownLevel) {
        return false;
    }
    // On a fresh run level 15 differs from -1 and is in the list, so the popup is due; level 16 is
    // not in the list.
    return std::find(DueLevels.begin(), DueLevels.end(), level) != DueLevels.end();
}

bool RateUsPopup::Clicked() {
    return Morva::MorDataManager::GetBool("rate_us_clicked", false);
}

void RateUsPopup::SetClicked(bool clicked) {
    Morva::MorDataManager::SetBool("rate_us_clicked", clicked);
}

int RateUsPopup::LastShownLevel() {
    return lastShownLevel;
}

void RateUsPopup::SetLastShownLevel(int level) {
    lastShownLevel = level;
}

void RateUsPopup::Fields(stage::FieldVisitor& f) {
    f("rateUsButton", rateUsButton);
}

void RateUsPopup::Awake() {
    // Recorded on creation rather than on a press, so a dismissed popup counts as shown too. One
    // number is kept: showing on 50 replaces 15.
    lastShownLevel = CurrentLevelNo();
    if (rateUsButton) {
        const stage::Ref<RateUsPopup> self(this);
        rateUsButton->onClick().Subscribe([self] {
            if (self) {
                self->OnRateUsButtonClicked();
            }
        });
    }
}

void RateUsPopup::OnRateUsButtonClicked() {
    ShareAndRate::GoToAppPage("", BuildSettings::Text(BuildSettings::AndroidPackageName));
    if (auto* popup = GetComponent<Morva::MorPopup>()) {
        popup->Remove();
    }
    // Neither this nor the save uses the popup's own state, so both may follow its removal. The
    // flag goes first so that the save includes it.
    SetClicked(true);
    Morva::MorDataManager::Save();
}
