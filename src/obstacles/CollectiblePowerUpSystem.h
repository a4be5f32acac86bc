#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

class BoosterType;
class CollectiblePowerUp;

// Grants the booster of every touched power-up once, and remembers what was taken since the last
// checkpoint so that a restart from there can put it back.
class CollectiblePowerUpSystem {
public:
    using BoosterCollected = std::function<void(const std::shared_ptr<BoosterType>&)>;

    // Once: every power-up of the scene, and what grants a booster.
    void Init(BoosterCollected onBoosterCollected);
    void Step(float deltaTime);
    void Reset();
    void ResetToCheckpoint();
    void CheckPointReached();

private:
    static void ShowAgain(const std::vector<stage::Ref<CollectiblePowerUp>>& which);

    std::vector<stage::Ref<CollectiblePowerUp>> powerUps;
    std::vector<stage::Ref<CollectiblePowerUp>> pickedPowerUps;  // since the last checkpoint
    BoosterCollected onBoosterCollected;
};
