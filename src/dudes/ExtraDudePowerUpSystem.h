#pragma once

#include <vector>

#include "platform/core/Ref.h"

class CheckPoint;
class DudeController;
class DudePathFollowerSystem;
class ExtraDudePowerUp;

// Makes the dudes of every touched extra-dude pick-up jump onto the rope, one every JumpTime, at
// the point where the first rider touched it, riding at that rider's speed to that rider's target.
class ExtraDudePowerUpSystem {
public:
    static constexpr float JumpTime = 0.08f;  // one figure's hop onto the rope
    static constexpr float JumpHeight = 0.5f;

    // Once: every pick-up of the scene, set up.
    void Init(DudeController& dudes, DudePathFollowerSystem& followers);
    // Right after the riders move.
    void Step(float deltaTime);
    void Reset();
    // Pick-ups used up before the last checkpoint stay used up.
    void ResetToCheckpoint(CheckPoint& checkPoint);
    void CheckPointReached();

private:
    void Release(ExtraDudePowerUp& powerUp);
    bool IsPicked(const ExtraDudePowerUp& powerUp) const;

    DudeController* dudeController = nullptr;
    DudePathFollowerSystem* dudePathFollowerSystem = nullptr;
    std::vector<stage::Ref<ExtraDudePowerUp>> extraDudePowerUps;
    std::vector<stage::Ref<ExtraDudePowerUp>> pickedPowerUps;  // started since the last checkpoint
};
