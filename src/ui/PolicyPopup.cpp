/*
 * Wires the two optional buttons of the policy window. Accepting records the consent, saves it and
 * schedules the popup's removal; the other button opens both pages and leaves the popup up, so the
 * player can still accept.
 */
#include "ui/PolicyPopup.h"

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "services/BuildSettings.h"
#include "services/Preload.h"

void PolicyPopup::Fields(stage::FieldVisitor& f) {
    f("acceptButton", acceptButton);
    f("policyButton", policyButton);
}

void PolicyPopup::Awake() {
    // The subscriptions check this reference before calling back, so a press that arrives after
    // the popup is destroyed does nothing.
    const stage::Ref<PolicyPopup> self(this);
    if (acceptButton) {
        acceptButton->onClick().Subscribe([self] {
            if (self) {
                self->OnAcceptButtonClicked();
            }
        });
    }
    if (policyButton) {
        policyButton->onClick().Subscribe([self] {
            if (self) {
                self->OnPolicyButtonClicked();
            }
        });
    }
}

void PolicyPopup::OnAcceptButtonClicked() {
    // The flag is set before Save so that this save includes it.
    Preload::SetPolicyAccepted(true);
    Morva::MorDataManager::Save();
    stage::Destroy(object(), CloseDelay);
}

void PolicyPopup::OnPolicyButtonClicked() {
    stage::Application::OpenURL(BuildSettings::Text(BuildSettings::PrivacyPolicyLink));
    stage::Application::OpenURL(BuildSettings::Text(BuildSettings::TermsAndConditionsLink));
}
