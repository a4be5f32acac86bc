#include <algorithm>
#include <utility>

#include "dudes/CheckPoint.h"
#include "level/LevelController.h"
#include "level/TutorialFinger.h"
#include "obstacles/Lock.h"
#include "rope/Player.h"
#include "services/VibrationManager.h"

// The finger is read every frame; the fixed steps until the next frame act on that record. While
// the tutorial's path is being traced, the tutorial's simulated finger drives the hook instead.
void LevelController::ReadInput() {
    if (tutorialFinger && !tutorialFinger->FingerMovementCompleted()) {
        input = tutorialFinger->ReadInput();
        if (tutorialFinger->FingerMovementCompleted()) {
            RebuildRopeAlongTutorial();
        }
        return;
    }
    if (!playerController) {
        return;
    }
    input = playerController->ReadInput();
    // The finger cannot steer the hook above or below the current checkpoint's frame.
    if (const CheckPoint* current = checkPointSystem.currentCheckPoint.Get()) {
        const stage::Rect frame = current->Bounds();
        input.fingerPos.y = std::clamp(input.fingerPos.y, frame.yMin(), frame.yMax());
    }
    // After the tracing the finger may only send the dudes, never grab the hook again.
    if (tutorialFinger) {
        input.fingerDown =
            input.fingerDown && !player->CanMoveRope(input.fingerPos) && !player->MoveRopeByInput();
    }
}

// The rope's wrapping is built again along the traced path, from the start deck's rope.
void LevelController::RebuildRopeAlongTutorial() {
    const CheckPoint& start = *checkPointSystem.checkPointStart;
    player->SetupRope(start.RopeAnchorPos(), start.RopeHookPos());
    for (const stage::Vector2 point : tutorialFinger->path) {
        player->MoveRope(point);
    }
}

void LevelController::HandleInput(bool& insideRadius) {
    RopeStateMachine& machine = levelState->ropeStateMachine;
    machine.Action(dudePathFollowerSystem.AllFollowersCompleted()
                       ? RopeAction::EmptyDudePathFollower
                       : RopeAction::NonEmptyDudePathFollower);
    insideRadius = false;
    if (machine.currentState == RopeState::CanMove ||
        machine.currentState == RopeState::CanMoveAndCanSend) {
        const stage::Vector2 before = player->HookPosition();
        player->HandleInput(input, insideRadius);
        inputTraveledDistance += (player->HookPosition() - before).magnitude();
        if (inputTraveledDistance > VibrationTravel) {
            inputTraveledDistance = 0.0f;
            VibrationManager::TriggerLightImpact();
        }
    }

    // The hook may lie in several checkpoints: the last one in the list wins. In none, the
    // target stays what it was.
    const stage::Vector2 hook = player->HookPosition();
    const CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    CheckPoint* found = nullptr;
    for (const stage::Ref<CheckPoint>& checkPoint : checkPointSystem.checkPoints) {
        CheckPoint* candidate = checkPoint.Get();
        if (candidate != nullptr && candidate != current && candidate->InsideCheckPoint(hook)) {
            found = candidate;
        }
    }
    if (found != nullptr) {
        checkPointSystem.targetCheckPoint = found;
    }
    const bool keysActive = keySystem.AllKeysActive();
    machine.Action(keysActive && found != nullptr ? RopeAction::InsideCheckPoint
                                                  : RopeAction::OutSideCheckPoint);
    ShowWhereTheHookGoes(found, keysActive);

    // The target shines while dudes may be sent to it.
    CheckPoint* target = checkPointSystem.targetCheckPoint.Get();
    if (target != nullptr && target != checkPointSystem.currentCheckPoint.Get()) {
        target->SetReached(machine.currentState == RopeState::CanMoveAndCanSend ||
                           machine.currentState == RopeState::Stopped);
    }
}

// While the hook is dragged the next checkpoint shows where it may be dropped; a hook dropped
// there while keys still lock the way makes the lock refuse.
void LevelController::ShowWhereTheHookGoes(CheckPoint* hookedInto, bool keysActive) {
    const CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    const RopeState state = levelState->ropeStateMachine.currentState;
    const bool dragging = player->MoveRopeByInput() &&
                          (state == RopeState::CanMove || state == RopeState::CanMoveAndCanSend);
    const CheckPoint* showsDropArea =
        dragging && current != nullptr ? current->nextCheckPoint.Get() : nullptr;
    const CheckPoint* refuses = keysActive ? nullptr : hookedInto;
    // Nothing else shows the drop areas or tells the locks about the hook, so the same two decks
    // as in the step before leave every checkpoint as it stands.
    if (hookShownFor == std::pair(showsDropArea, refuses)) {
        return;
    }
    hookShownFor = std::pair(showsDropArea, refuses);
    for (const stage::Ref<CheckPoint>& ref : checkPointSystem.checkPoints) {
        if (CheckPoint* checkPoint = ref.Get()) {
            checkPoint->ShowDropArea(checkPoint == showsDropArea);
            if (Lock* lock = checkPoint->keyLock.Get()) {
                lock->HookInsideLocked(checkPoint == refuses);
            }
        }
    }
}
