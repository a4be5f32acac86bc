/*
 * Takes each land mine from armed through countdown and blast to spent, with detonateCounter as
 * the state: the reset value is armed, 3 to 1 is blasting, 0 is spent. A touch starts the
 * countdown, Blink shows it, and Blast hands the kill area to the dude controller. Reset must
 * follow Init before the first Step, because it loads the timers.
 */
#include "obstacles/LandMineSystem.h"

#include <cmath>

#include "dudes/DudeController.h"
#include "obstacles/LandMine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

using stage::Vector2;

namespace {

void Play(const LandMine& landMine, const std::shared_ptr<stage::AudioClip>& clip) {
    if (SoundManager::SoundOn() && landMine.audioSource && clip) {
        landMine.audioSource->PlayOneShot(clip);
    }
}

// The blinking quickens towards the explosion: on while sin((1 / timer)^2) is above 0.
void Blink(LandMine& landMine) {
    // The light changes whenever the squared beat passes a multiple of pi. It goes dark at about
    // 0.56 seconds left, lights up at 0.40 and goes dark at 0.33. At exactly 0 the sine is NaN,
    // which counts as off.
    const float beat = 1.0f / landMine.timer;
    const bool on = std::sin(beat * beat) > 0.0f;
    if (!landMine.mineSpriteRenderer) {
        return;
    }
    const stage::Color color = on ? landMine.mineActiveColor : landMine.mineIdleColor;
    // The old colour serves as memory, so the tick sounds only on the change to lit, not in each
    // lit step.
    if (on && landMine.mineSpriteRenderer->color != color) {
        Play(landMine, landMine.tickClip);
    }
    landMine.mineSpriteRenderer->color = color;
}

void Blast(DudeController& dudes, const LandMine& landMine) {
    const stage::BoxCollider2D& box = *landMine.boxCollider2D;
    // The collider's offset is local, so it is taken into the world through the box's transform.
    const Vector2 center = box.transform().TransformPoint(stage::Vector3(box.offset())).xy();
    // The blast reaches one unit past the box at either end of its width; the height stays as it
    // is.
    const Vector2 size(box.size().x + 2.0f, box.size().y);
    const Vector2 up = landMine.transform().up().xy();
    // The angle from world up to the mine's up lets the area turn with the mine: one tipped a
    // quarter turn to the left gives 90.
    dudes.KillDudeRectArea(center, size, landMine.transform().position().xy(),
                           Vector2::SignedAngle(Vector2::up(), up));
}

}  // namespace

void LandMineSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    landMines.clear();
    for (LandMine* landMine : stage::FindObjectsOfType<LandMine>()) {
        landMines.emplace_back(landMine);
    }
}

void LandMineSystem::Reset() {
    for (const stage::Ref<LandMine>& landMine : landMines) {
        if (!landMine) {
            continue;
        }
        if (landMine->mineSpriteRenderer) {
            landMine->mineSpriteRenderer->SetEnabled(true);
            landMine->mineSpriteRenderer->color = landMine->mineIdleColor;
        }
        landMine->colliding = false;
        if (landMine->expParticle) {
            landMine->expParticle->SetActive(false);
        }
        // Without this the timer would still be 0, and the first touch would explode at once.
        landMine->timer = landMine->detonateDuration;
        landMine->detonateCounter = DetonateCounterResetValue;
    }
}

// Once touched a land mine counts down whatever happens next, and its blast kills in three
// consecutive steps.
void LandMineSystem::Step(float deltaTime) {
    for (const stage::Ref<LandMine>& ref : landMines) {
        LandMine* landMine = ref.Get();
        if (landMine == nullptr) {
            continue;
        }
        // A spent mine holds 0, not the reset value, so it cannot start again although colliding
        // is still true.
        if (landMine->detonateCounter == DetonateCounterResetValue && landMine->colliding) {
            landMine->timer -= deltaTime;
            Blink(*landMine);
            if (landMine->timer <= 0.0f) {
                landMine->detonateCounter = BlastSteps;
                if (landMine->expParticle) {
                    landMine->expParticle->SetActive(true);
                }
                Play(*landMine, landMine->explosionClip);
            }
        }
        // Not an else: the first blast falls in the step in which the timer ran out. The counter
        // goes 3, 2, 1, 0 with a blast at each drop.
        if (landMine->detonateCounter > 0) {
            --landMine->detonateCounter;
            if (landMine->mineSpriteRenderer) {
                landMine->mineSpriteRenderer->SetEnabled(false);
            }
            Blast(*dudeController, *landMine);
        }
    }
}
