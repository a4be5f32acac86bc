#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The window of the HUD's restart button, beside a Morva::MorPopup. It has no behaviour of its
// own: the level subscribes to the two restart buttons (restart, then remove the popup). The
// close button is one of the MorPopup's close buttons, so it closes the popup unaided.
class RestartPopup : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    stage::Ref<stage::Button> restartFromCheckPointButton;
    stage::Ref<stage::Button> restartFromStartButton;
    stage::Ref<stage::Button> closeButton;
};
