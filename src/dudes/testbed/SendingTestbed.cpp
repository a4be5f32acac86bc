/*
 * Sends dudes back and forth between two checkpoints without the rest of a level. Start wires the
 * systems together, creates the dudes and ties the rope; FixedUpdate then moves riders, advances
 * the sending and steps the physics. When a sending completes, the callback swaps the checkpoints
 * and ties the rope again, which readies the way back.
 */
#include "dudes/testbed/SendingTestbed.h"

#include <utility>

#include "dudes/DudeController.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "rope/LevelCorners.h"

void SendingTestbed::Fields(stage::FieldVisitor& f) {
    f("player", player);
    f("dudeController", dudeController);
    f("hookOffset", hookOffset);
    f("holdFromStart", holdFromStart);
    // Checked after the visits above, which are what fill the two references.
    if (!player || !dudeController) {
        throw stage::LoadError("the sending testbed needs a \"player\" and a \"dudeController\"");
    }
}

void SendingTestbed::Start() {
    checkPointSystem.Init();
    dudeSendingSystem.Init(*dudeController, dudePathFollowerSystem, checkPointSystem, *player);
    dudeSendingSystem.SendingComplete.Subscribe([this] { OnSendingComplete(); });

    CheckPoint* start = checkPointSystem.checkPointStart.Get();
    if (start == nullptr || !checkPointSystem.checkPointEnd || player->rope() == nullptr) {
        return;
    }
    player->rope()->SetNodeList(CreateLevelNodeList());
    // TieRope uses both checkpoints without a null check, so they are set before it is called.
    checkPointSystem.currentCheckPoint = start;
    checkPointSystem.targetCheckPoint = checkPointSystem.checkPointEnd;
    dudeController->ResetAndCreateDudes(start->requiredDudeNumber, *start, true);
    TieRope();
}

void SendingTestbed::FixedUpdate() {
    const float deltaTime = stage::Time::deltaTime();
    // Riders move first, so the rope state below already counts a rider that finishes in this
    // step. While anyone is still riding, the rope is Stopped.
    dudePathFollowerSystem.Step(deltaTime);
    const RopeState ropeState = dudePathFollowerSystem.AllFollowersCompleted()
                                    ? RopeState::CanMoveAndCanSend
                                    : RopeState::Stopped;
    dudeSendingSystem.Step(deltaTime, SendHeld(), ropeState);
    player->SetRopeState(ropeState);
    stage::Physics2D::Simulate(deltaTime);
}

void SendingTestbed::LateUpdate() {
    player->RedrawRope();
}

// The rope runs straight from the current checkpoint's anchor down into the target's deck.
void SendingTestbed::TieRope() {
    CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    CheckPoint* target = checkPointSystem.targetCheckPoint.Get();
    current->SetReached(true);
    target->SetReached(true);
    player->SetupRope(current->RopeAnchorPos(), target->GetDudePos(0) + hookOffset);
    player->RedrawRope();
    // Nobody drags this rope: mark it as moved so the sender rides the new one.
    player->rope()->ropeMover()->SetMovedFlag(true);
}

// The dudes are all on the other deck now: it becomes the one they leave from.
void SendingTestbed::OnSendingComplete() {
    CheckPoint* arrived = checkPointSystem.targetCheckPoint.Get();
    CheckPoint* left = checkPointSystem.currentCheckPoint.Get();
    if (arrived == nullptr || left == nullptr) {
        return;
    }
    arrived->playerArrived = true;
    // From now on a sending needs the key or the mouse button; otherwise the dudes would go back
    // and forth by themselves.
    holdFromStart = false;
    // The checkpoint just left is the next target, so its arrival counts have to start from zero
    // again.
    left->arrivedDudeNumber = 0;
    left->arrivedDudeNumberCounter = 0;
    checkPointSystem.currentCheckPoint = arrived;
    checkPointSystem.targetCheckPoint = left;
    TieRope();
}

bool SendingTestbed::SendHeld() const {
    return holdFromStart || stage::Input::GetKey(stage::KeyCode::Space) ||
           stage::Input::GetMouseButton(0);
}
