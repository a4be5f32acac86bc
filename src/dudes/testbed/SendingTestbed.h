#pragma once

#include "dudes/CheckPointSystem.h"
#include "dudes/DudePathFollowerSystem.h"
#include "dudes/DudeSendingSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "rope/Player.h"

class DudeController;

// Plays the level's part for the sending testbed: the rope is tied at the start checkpoint and
// hooked into the end one (at `hookOffset` from its deck slot 0), and while Space or the left mouse
// button is held the dudes leave, ride and land. With `holdFromStart` the first sending runs
// without a key, for screenshots. When a sending is over the two checkpoints swap roles and the
// dudes can be sent back.
class SendingTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void TieRope();
    void OnSendingComplete();
    bool SendHeld() const;

    stage::Ref<Player> player;                  // authored
    stage::Ref<DudeController> dudeController;  // authored
    stage::Vector2 hookOffset{-0.25f, -1.0f};   // authored: where the hook lies in the target
    bool holdFromStart = false;  // authored: the first sending runs by itself (screenshots)

    // Run-time state
    CheckPointSystem checkPointSystem;
    DudePathFollowerSystem dudePathFollowerSystem;
    DudeSendingSystem dudeSendingSystem;
};
