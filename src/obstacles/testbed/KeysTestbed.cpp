/*
 * Swings the rope's hook between two points and lets the keys decide whether the next checkpoint's
 * lock is open. Start makes the start checkpoint the current one and ties the rope there. Each
 * FixedUpdate moves the hook, steps the keys, passes their combined state to the rope and the
 * lock, and then runs physics.
 */
#include "obstacles/testbed/KeysTestbed.h"

#include <cmath>

#include "obstacles/Lock.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "rope/LevelCorners.h"

void KeysTestbed::Fields(stage::FieldVisitor& f) {
    f("player", player);
    f("swingFrom", swingFrom);
    f("swingTo", swingTo);
    f("swingPeriod", swingPeriod);
    f("keyLayerMask", keyLayerMask);
    if (!player) {
        throw stage::LoadError("the keys testbed needs a \"player\"");
    }
}

void KeysTestbed::Start() {
    checkPointSystem.Init();
    keySystem.Init(*player, checkPointSystem, keyLayerMask);
    checkPointSystem.currentCheckPoint = checkPointSystem.checkPointStart;
    if (!checkPointSystem.currentCheckPoint || player->rope() == nullptr) {
        return;
    }
    checkPointSystem.currentCheckPoint->SetReached(true);
    player->rope()->SetNodeList(CreateLevelNodeList());
    player->SetupRope(checkPointSystem.currentCheckPoint->RopeAnchorPos(), swingFrom);
    player->RedrawRope();
}

void KeysTestbed::FixedUpdate() {
    CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    if (current == nullptr) {
        return;
    }
    const float deltaTime = stage::Time::deltaTime();
    time += deltaTime;
    // Eases from one end to the other and back, resting a moment at each end.
    const float phase = 0.5f - 0.5f * std::cos(2.0f * stage::Mathf::PI * time / swingPeriod);
    // With a period of 4, the phase is 0 at time 0, 0.5 at 1 s, 1 (`swingTo`) at 2 s and 0 again
    // at 4 s.
    player->MoveRope(stage::Vector2::Lerp(swingFrom, swingTo, phase));

    keySystem.Step();
    const bool unlock = keySystem.AllKeysActive();
    player->SetRopeState(unlock ? RopeState::CanMoveAndCanSend : RopeState::CanMove);
    if (!current->keys.empty() && current->nextCheckPoint && current->nextCheckPoint->keyLock) {
        Lock& lock = *current->nextCheckPoint->keyLock;
        lock.object().SetActive(true);
        // Called on every step with the current answer, so the lock is told of keys being let go
        // as well as touched. The object is made active first.
        lock.PlayUnlockAnimation(unlock);
    }
    stage::Physics2D::Simulate(deltaTime);
}

void KeysTestbed::LateUpdate() {
    player->RedrawRope();
}
