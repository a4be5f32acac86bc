#include "dudes/DudePoseLook.h"

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

void DudePoseLook::Fields(stage::FieldVisitor& f) {
    f("waitingLook", waitingLook);
    f("slidingLook", slidingLook);
}

void DudePoseLook::Start() {
    dude = object().GetComponentInParent<Dude>();
    Show();
}

void DudePoseLook::LateUpdate() {
    Show();
}

void DudePoseLook::Show() {
    const bool sliding = dude && dude->Mode() == DudeView::DudeMode::Sliding;
    if (waitingLook && waitingLook->activeSelf() == sliding) {
        waitingLook->SetActive(!sliding);
    }
    if (slidingLook && slidingLook->activeSelf() != sliding) {
        slidingLook->SetActive(sliding);
    }
}
