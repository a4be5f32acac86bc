#include "dudes/CheckPoint.h"
#include "level/LevelController.h"
#include "level/TutorialFinger.h"
#include "platform/core/Object.h"

// Shows the tap-and-hold hint once the path is traced, and takes the whole tutorial away when
// the sending has moved the rope on from the start deck, or won a level whose start leads
// straight to its end (where the current deck never changes).
stage::Sequence LevelController::Tutorial() {
    if (tutorialFinger->tapAndHold) {
        tutorialFinger->tapAndHold->SetActive(false);
    }
    co_await stage::WaitUntil{[this] { return tutorialFinger->FingerMovementCompleted(); }};
    if (tutorialFinger->tapAndHold) {
        tutorialFinger->tapAndHold->SetActive(true);
    }
    co_await stage::WaitUntil{[this] {
        return checkPointSystem.currentCheckPoint != checkPointSystem.checkPointStart ||
               levelState->missionCompleted;
    }};
    stage::Destroy(tutorialFinger->object());
}
