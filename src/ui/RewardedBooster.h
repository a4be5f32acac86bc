#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The not-enough-coins window of the booster offer, beside a Morva::MorPopup. The offer wires
// both buttons.
class RewardedBooster : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    stage::Ref<stage::Button> closeButton;
    stage::Ref<stage::Button> rewardedButton;  // a rewarded video for the booster
};
