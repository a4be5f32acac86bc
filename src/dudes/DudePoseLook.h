#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Dude;

// A booster's look on a dude that follows its pose: a dude stands on its feet on a deck but hangs
// below its trolley on the rope, so each pose has its own placed look, and only the present one
// shows.
class DudePoseLook : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    stage::Ref<stage::Object> waitingLook;  // authored, may be absent
    stage::Ref<stage::Object> slidingLook;  // authored, may be absent

private:
    void Show();

    stage::Ref<Dude> dude;  // the dude it is on
};
