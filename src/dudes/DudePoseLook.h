#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Dude;

// A booster's look on a dude that follows its pose: a dude stands on its feet on a deck but hangs
// below its trolley on the rope, so each pose has its own placed look, and only the present one
// shows. A riding look may turn with the ride, its +x along the way the dude goes (a speed trail
// drawn towards -x then streams behind it). The looks follow the body where it is drawn off the
// dude's place (leaning out from a rock, standing in a deck's crowd).
class DudePoseLook : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    stage::Ref<stage::Object> waitingLook;  // authored, may be absent
    stage::Ref<stage::Object> slidingLook;  // authored, may be absent
    bool turnSlidingLookAlongRide = false;  // authored

private:
    void Show();
    void TurnAlongRide();

    stage::Ref<Dude> dude;  // the dude it is on
};
