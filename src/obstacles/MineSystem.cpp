/*
 * Runs each mine as a countdown kept in its detonateCounter: armed at the reset value, set to
 * BlastSteps once the touch flag is seen, then lowered to 0 with one circle kill per step. Init
 * supplies the controller and the list, so it must come before Step. Reset arms the same mines
 * again and restores their look.
 */
#include "obstacles/MineSystem.h"

#include "dudes/DudeController.h"
#include "obstacles/Mine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

void MineSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    mines.clear();
    for (Mine* mine : stage::FindObjectsOfType<Mine>()) {
        mines.emplace_back(mine);
    }
}

void MineSystem::Reset() {
    for (const stage::Ref<Mine>& mine : mines) {
        if (!mine) {
            continue;
        }
        // Has to be cleared along with the counter, or an old touch would set off the mine again
        // in the next step.
        mine->colliding = false;
        mine->detonateCounter = DetonateCounterResetValue;
        if (mine->expParticle) {
            mine->expParticle->SetActive(false);
        }
        if (mine->mineSpriteRenderer) {
            mine->mineSpriteRenderer->SetEnabled(true);
        }
    }
}

// A touched mine goes off in the same step, and its blast kills in that step and the next two.
void MineSystem::Step(float /*deltaTime*/) {
    for (const stage::Ref<Mine>& mine : mines) {
        if (!mine) {
            continue;
        }
        if (mine->detonateCounter == DetonateCounterResetValue) {
            if (!mine->colliding) {
                continue;
            }
            mine->detonateCounter = BlastSteps;
            if (mine->expParticle) {
                mine->expParticle->SetActive(true);
            }
            if (mine->mineSpriteRenderer) {
                mine->mineSpriteRenderer->SetEnabled(false);
            }
            if (SoundManager::SoundOn() && mine->audioSource && mine->explosionClip) {
                mine->audioSource->PlayOneShot(mine->explosionClip);
            }
        }
        // No else here: a counter just set falls through and blasts at once. From 3 it blasts
        // three times and rests at 0, which matches neither branch until Reset.
        if (mine->detonateCounter > 0) {
            --mine->detonateCounter;
            dudeController->KillDudeCircleArea(mine->transform().position().xy(), mine->radius);
        }
    }
}
