/*
 * Runs rounds of dudes through the hazards without a player's input. Start wires the systems
 * together and begins the first round, and FixedUpdate then steps them in a fixed order, ending
 * with physics. The end of a sending only raises a flag, which the following FixedUpdate turns
 * into a new round. StartRound puts checkpoints, buttons, hazards, dudes and rope back for the
 * next attempt.
 */
#include "obstacles/testbed/HazardTestbed.h"

#include "dudes/DudeController.h"
#include "obstacles/ToggleButton.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "rope/LevelCorners.h"

void HazardTestbed::Fields(stage::FieldVisitor& f) {
    f("player", player);
    f("dudeController", dudeController);
    f("hookPositions", hookPositions);
    if (!player || !dudeController || hookPositions.empty()) {
        throw stage::LoadError(
            "a hazard testbed needs a \"player\", a \"dudeController\" and \"hookPositions\"");
    }
}

void HazardTestbed::Start() {
    checkPointSystem.Init();
    dudeSendingSystem.Init(*dudeController, dudePathFollowerSystem, checkPointSystem, *player);
    // Only notes the end: starting a round here would reset the sending system from inside its own
    // notification.
    dudeSendingSystem.SendingComplete.Subscribe([this] { roundOver = true; });
    hazardSystems.Init(*dudeController);
    for (ToggleButton* button : stage::FindObjectsOfType<ToggleButton>()) {
        toggleButtons.emplace_back(button);
    }
    // StartRound dereferences both checkpoints and the rope, so without them no round begins.
    if (!checkPointSystem.checkPointStart || !checkPointSystem.checkPointEnd ||
        player->rope() == nullptr) {
        return;
    }
    player->rope()->SetNodeList(CreateLevelNodeList());
    StartRound();
}

void HazardTestbed::FixedUpdate() {
    if (!checkPointSystem.currentCheckPoint) {
        return;
    }
    if (roundOver) {
        roundOver = false;
        ++round;
        StartRound();
    }
    const float deltaTime = stage::Time::deltaTime();
    dudePathFollowerSystem.Step(deltaTime);
    hazardSystems.Step(deltaTime);
    // Taken after the followers have stepped, so the sender and the player both get this step's
    // answer: the rope stays stopped until all followers are done.
    const RopeState ropeState = dudePathFollowerSystem.AllFollowersCompleted()
                                    ? RopeState::CanMoveAndCanSend
                                    : RopeState::Stopped;
    dudeSendingSystem.Step(deltaTime, true, ropeState);
    player->SetRopeState(ropeState);
    stage::Physics2D::Simulate(deltaTime);
}

void HazardTestbed::LateUpdate() {
    player->RedrawRope();
}

// A fresh attempt: new dudes at the start, the hazards in their starting state, the next rope.
void HazardTestbed::StartRound() {
    CheckPoint& start = *checkPointSystem.checkPointStart;
    CheckPoint& end = *checkPointSystem.checkPointEnd;
    for (CheckPoint* checkPoint : {&start, &end}) {
        checkPoint->arrivedDudeNumber = 0;
        checkPoint->arrivedDudeNumberCounter = 0;
        checkPoint->SetReached(true);
    }
    for (const stage::Ref<ToggleButton>& button : toggleButtons) {
        if (button) {
            button->ResetState();
        }
    }
    hazardSystems.Reset();
    // The checkpoints are set before the dudes are created and the sender is reset for the new
    // attempt.
    checkPointSystem.currentCheckPoint = start;
    checkPointSystem.targetCheckPoint = end;
    dudeController->ResetAndCreateDudes(start.requiredDudeNumber, start, true);
    dudePathFollowerSystem.Reset();
    dudeSendingSystem.Reset();
    // The hook positions are used in turn: with three of them, round 4 takes index 1. Fields
    // refuses an empty list, so the remainder never divides by zero.
    player->SetupRope(start.RopeAnchorPos(), hookPositions[round % hookPositions.size()]);
    player->RedrawRope();
    // Nobody drags this rope: mark it as moved so the sender rides the new one.
    player->rope()->ropeMover()->SetMovedFlag(true);
}
