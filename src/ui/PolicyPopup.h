#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The privacy-policy gate of the first start: accepting saves "policy_accepted" and closes the
// popup shortly after; the policy button opens the privacy policy and the terms pages (the build
// settings PrivacyPolicyLink and TermsAndConditionsLink).
class PolicyPopup : public stage::Component {
public:
    static constexpr float CloseDelay = 0.2f;  // seconds from acceptance to the popup's removal

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    void OnAcceptButtonClicked();
    void OnPolicyButtonClicked();

    stage::Ref<stage::Button> acceptButton;
    stage::Ref<stage::Button> policyButton;
};
