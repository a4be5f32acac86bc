#pragma once

#include <memory>

#include "dudes/DudeList.h"
#include "dudes/DudePathFollowerPath.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "rope/RopeState.h"

class CheckPointSystem;
class DudeController;
class DudePathFollowerSystem;
class Player;

// Sends the waiting dudes of the current checkpoint down the rope, one every MinWaitTime while the
// player asks for it, and tells when a sending is over. The ride path is the rope's recorded path,
// rebuilt whenever the rope has moved, ending at deck height when the rope comes down into the
// target's deck.
class DudeSendingSystem {
public:
    static constexpr float DefSpeed = 10.0f;
    static constexpr float FastSpeed = 20.0f;    // under the speed booster
    static constexpr float MinWaitTime = 0.08f;  // between two departures

    void Init(DudeController& dudes, DudePathFollowerSystem& followers,
              CheckPointSystem& checkPoints, Player& ropePlayer);
    // One fixed step, after the riders have moved. `inputSend`: the player holds a finger away
    // from the hook, every key is active and the level is neither won nor lost. Dudes leave only
    // in the CanMoveAndCanSend and Stopped rope states.
    void Step(float deltaTime, bool inputSend, RopeState ropeRopeState);
    // At the start of every attempt.
    void Reset();
    // Arms a sending that starts with `dudeNode` and goes on towards the start of the dude list
    // (a continue with newly made dudes). NoDudesLeftToSend is not raised again if it was for the
    // sending before.
    void ContinueFromNode(DudeNode* dudeNode);
    // The speed of the next riders and, at once, of every rider on the rope.
    void ChangeDudeSpeed(float speed);

    // Every dude has left and the rope is empty.
    stage::Event<> SendingComplete;
    // The last waiting dude has just left.
    stage::Event<> NoDudesLeftToSend;

    bool Sending() const { return sending; }
    DudeNode* CurrentDude() const { return currentDude; }
    float DudeSpeed() const { return dudeSpeed; }
    const std::shared_ptr<const DudePathFollowerPath>& Path() const { return path; }

private:
    void SendDude();
    void MoveQueueUp(DudeNode* first, stage::Vector2 freedPlace);
    void RebuildPath();

    stage::Ref<DudeController> dudeController;
    DudePathFollowerSystem* dudePathFollowerSystem = nullptr;
    CheckPointSystem* checkPointSystem = nullptr;
    stage::Ref<Player> player;

    float dudeSpeed = DefSpeed;
    float dudeSendingTimer = 0.0f;    // counts down every step, may go below 0
    DudeNode* currentDude = nullptr;  // the next dude to send
    bool sending = false;
    bool noDudesLeftToSendCalled = false;  // for the present sending
    std::shared_ptr<const DudePathFollowerPath> path;
};
