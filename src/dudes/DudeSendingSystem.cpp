#include "dudes/DudeSendingSystem.h"

#include <vector>

#include "dudes/CheckPointSystem.h"
#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudePathFollower.h"
#include "dudes/DudePathFollowerSystem.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "services/VibrationManager.h"

void DudeSendingSystem::Init(DudeController& dudes, DudePathFollowerSystem& followers,
                             CheckPointSystem& checkPoints, Player& ropePlayer) {
    dudeController = dudes;
    dudePathFollowerSystem = &followers;
    checkPointSystem = &checkPoints;
    player = ropePlayer;
    dudeSpeed = DefSpeed;
}

void DudeSendingSystem::Step(float deltaTime, bool inputSend, RopeState ropeRopeState) {
    dudeSendingTimer -= deltaTime;

    if (sending && currentDude == nullptr && dudePathFollowerSystem->AllFollowersCompleted()) {
        sending = false;
        currentDude = nullptr;
        SendingComplete.Invoke();
    }

    const bool ropeAllowsSending =
        ropeRopeState == RopeState::CanMoveAndCanSend || ropeRopeState == RopeState::Stopped;
    if (!ropeAllowsSending || !inputSend || dudeSendingTimer > 0.0f || !dudeController || !player) {
        return;
    }

    // The first allowed step arms the sending with the front of the queue; dudes leave from the
    // next allowed step on.
    if (currentDude == nullptr) {
        if (!sending) {
            currentDude = dudeController->dudes.Last();
            sending = true;
            noDudesLeftToSendCalled = false;
        }
        return;
    }
    SendDude();
}

void DudeSendingSystem::Reset() {
    currentDude = nullptr;
    sending = false;
    dudeSpeed = DefSpeed;
}

void DudeSendingSystem::ContinueFromNode(DudeNode* dudeNode) {
    currentDude = dudeNode;
    sending = true;
    dudeSpeed = DefSpeed;
}

void DudeSendingSystem::ChangeDudeSpeed(float speed) {
    dudeSpeed = speed;
    dudePathFollowerSystem->ChangeDudeSpeeds(speed);
}

void DudeSendingSystem::SendDude() {
    // The ride is rebuilt whenever the rope has moved; a rope newly set up counts as moved.
    const RopeMover* mover = player->rope() != nullptr ? player->rope()->ropeMover() : nullptr;
    if (mover != nullptr && mover->MovedFlag()) {
        RebuildPath();
    }
    if (path == nullptr) {
        return;
    }
    Dude* dude = currentDude->value.Get();
    if (dude == nullptr || !dude->pathFollower || !dude->view) {
        currentDude = currentDude->Previous();
        return;
    }
    const stage::Vector2 freedPlace = dude->transform().position().xy();

    dudeSendingTimer = MinWaitTime;
    dude->StopUpdatePos();
    dude->pathFollower->Setup(checkPointSystem->targetCheckPoint, path, dudeSpeed);
    dude->view->SetModeSlide();
    dudePathFollowerSystem->AddFirst(*dude->pathFollower);
    if (CheckPoint* current = checkPointSystem->currentCheckPoint.Get()) {
        current->StartScaleEffect(false);
        --current->arrivedDudeNumberCounter;
    }
    VibrationManager::TriggerLightImpact();

    currentDude = currentDude->Previous();
    if (currentDude != nullptr) {
        MoveQueueUp(currentDude, freedPlace);
    } else if (!noDudesLeftToSendCalled) {
        noDudesLeftToSendCalled = true;
        NoDudesLeftToSend.Invoke();
    }
}

// Every waiting dude from `first` towards the start of the list glides into the place of the one
// in front of it.
void DudeSendingSystem::MoveQueueUp(DudeNode* first, stage::Vector2 freedPlace) {
    stage::Vector2 place = freedPlace;
    for (DudeNode* node = first; node != nullptr; node = node->Previous()) {
        Dude* dude = node->value.Get();
        if (dude == nullptr) {
            continue;
        }
        const stage::Vector2 ownPlace = dude->transform().position().xy();
        dude->UpdatePos(place, Dude::QueueMoveDuration);
        place = ownPlace;
    }
}

// The ride follows the rope's recorded path. When the rope comes down into the target's deck from
// above, the ride ends where the rope crosses deck height instead of at the hook, so riders step
// onto the deck rather than dropping through it.
void DudeSendingSystem::RebuildPath() {
    Rope* rope = player->rope();
    if (rope == nullptr || rope->PathLength() < 2) {
        return;
    }
    std::vector<stage::Vector2> points(static_cast<size_t>(rope->PathLength()));
    rope->GetRopePath(points, 0);
    auto ride = std::make_shared<DudePathFollowerPath>(std::move(points));
    if (rope->ropeMover() != nullptr) {
        rope->ropeMover()->SetMovedFlag(false);
    }

    const CheckPoint* target = checkPointSystem->targetCheckPoint.Get();
    if (target != nullptr) {
        const stage::Vector2 last = ride->wayPoints.back();
        const stage::Vector2 before = ride->wayPoints[ride->wayPoints.size() - 2];
        const float deckY = target->GetDudePos(0).y;
        if (last.y < deckY && before.y > deckY && !stage::Mathf::Approximately(last.y, before.y)) {
            const float x =
                before.x + (before.x - last.x) / (before.y - last.y) * (deckY - before.y);
            if (target->InsideCheckPoint({x, deckY})) {
                ride->SetLastWayPoint({x, deckY});
            }
        }
    }
    path = std::move(ride);
}
