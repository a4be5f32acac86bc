#include "dudes/CheckPoint.h"
#include "level/LevelController.h"
#include "level/TutorialFinger.h"
#include "platform/core/Object.h"

// Shows the tap-and-hold hint once the path is traced, and takes the whole tutorial away when
// the sending has moved the rope on from the start deck.
stage::Sequence LevelController::Tutorial() {
    if (tutorialFinger->tapAndHold) {
        tutorialFinger->tapAndHold->SetActive(false);
    }
    co_await stage::WaitUntil{[this] { return tutorialFinger->FingerMovementCompleted(); }};
    if (tutorialFinger->tapAndHold) {
        tutorialFinger->tapAndHold->SetActive(true);
    }
    co_await stage::WaitUntil{
        [this] { return checkPointSystem.currentCheckPoint != checkPointSystem.checkPointStart; }};
    stage::Destroy(tutorialFinger->object());
}
