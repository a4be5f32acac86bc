/*
 * Polls each power-up's picked flag once a step, grants the booster and hides what was taken. The
 * state is two lists: the power-ups Init found, and those taken since the last checkpoint. With A
 * taken before a checkpoint and B after it, ResetToCheckpoint shows only B again, while Reset
 * shows both.
 */
#include "obstacles/CollectiblePowerUpSystem.h"

#include "obstacles/CollectiblePowerUp.h"
#include "platform/core/World.h"

void CollectiblePowerUpSystem::Init(BoosterCollected onCollected) {
    onBoosterCollected = std::move(onCollected);
    powerUps.clear();
    for (CollectiblePowerUp* powerUp : stage::FindObjectsOfType<CollectiblePowerUp>()) {
        powerUps.emplace_back(powerUp);
    }
}

// Touched twice in a step or not, a power-up grants its booster once: hiding it stops its trigger.
void CollectiblePowerUpSystem::Step(float /*deltaTime*/) {
    for (const stage::Ref<CollectiblePowerUp>& powerUp : powerUps) {
        if (!powerUp || !powerUp->picked) {
            continue;
        }
        powerUp->picked = false;
        if (onBoosterCollected) {
            onBoosterCollected(powerUp->boosterType);
        }
        pickedPowerUps.push_back(powerUp);
        powerUp->Hide();
        powerUp->PlayPicked();
    }
}

void CollectiblePowerUpSystem::Reset() {
    ShowAgain(powerUps);
    pickedPowerUps.clear();
}

void CollectiblePowerUpSystem::ResetToCheckpoint() {
    ShowAgain(pickedPowerUps);
    pickedPowerUps.clear();
}

void CollectiblePowerUpSystem::CheckPointReached() {
    pickedPowerUps.clear();
}

void CollectiblePowerUpSystem::ShowAgain(const std::vector<stage::Ref<CollectiblePowerUp>>& which) {
    for (const stage::Ref<CollectiblePowerUp>& powerUp : which) {
        if (powerUp) {
            powerUp->Show();
            // Drops a touch that Step has not handled yet, which would otherwise grant a booster
            // right after the restart.
            powerUp->picked = false;
        }
    }
}
