/*
 * Runs the shooters, then every arrow in flight, and decides what each hit means. Init must run
 * before Step, because it stores the dude controller used for kills and collects the shooters.
 * StepShooter turns a due shot into a new entry in the arrow list, and StepArrow reports whether
 * that entry stays. Shooters go first, so a new arrow already flies in the step that fired it.
 */
#include "obstacles/ArrowShooterSystem.h"

#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudeDetachablePart.h"
#include "obstacles/Arrow.h"
#include "obstacles/ArrowShooter.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

void ArrowShooterSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    arrowShooters.clear();
    for (ArrowShooter* shooter : stage::FindObjectsOfType<ArrowShooter>()) {
        arrowShooters.emplace_back(shooter);
    }
}

void ArrowShooterSystem::Step(float deltaTime) {
    for (const stage::Ref<ArrowShooter>& shooter : arrowShooters) {
        if (shooter) {
            StepShooter(*shooter, deltaTime);
        }
    }
    // Newest first, so an arrow removed from the list leaves the ones still to step in place.
    for (size_t i = arrows.size(); i-- > 0;) {
        Arrow* arrow = arrows[i].Get();
        if (arrow == nullptr || !StepArrow(*arrow, deltaTime)) {
            arrows.erase(arrows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ArrowShooterSystem::StepShooter(ArrowShooter& shooter, float deltaTime) {
    shooter.Step(deltaTime);
    if (shooter.Shoot) {
        stage::Object* made = shooter.arrowTemplate.Instantiate();
        Arrow* arrow = made != nullptr ? made->GetComponent<Arrow>() : nullptr;
        if (arrow != nullptr) {
            // A new arrow's lifeTime is 0 by default, so without this it would expire in its first
            // step.
            arrow->lifeTime = ArrowLifeTime;
            arrow->Setup(shooter.arrowPoint->position().xy(), shooter.arrowPoint->up().xy());
            arrows.emplace_back(arrow);
            shooter.PlayShot();
        } else if (made != nullptr) {
            stage::Log::Error("The arrow template '" + shooter.arrowTemplate.name() +
                              "' has no Arrow");
            stage::Destroy(*made);
        }
    }
    // The trigger only leaves a note; the flag is cleared here so that one touch leads to one kill
    // attempt.
    if (shooter.collidingWidthDude) {
        shooter.collidingWidthDude = false;
        dudeController->KillDude(shooter.dude.Get(), {0.0f, 0.0f}, true);
    }
}

// A hit is handled before the lifetime, so an arrow that hits in its last step still takes effect.
// Returning false drops the arrow from the list at once, even when its object stays in the scene
// for StuckTime.
bool ArrowShooterSystem::StepArrow(Arrow& arrow, float deltaTime) {
    arrow.Step(deltaTime);
    if (arrow.Colliding && arrow.impale) {
        if (arrow.killedDudes.empty()) {
            stage::Destroy(arrow.object(), StuckTime);  // stuck in a shape
            return false;
        }
        if (!Impale(arrow)) {
            stage::Destroy(arrow.object());
            return false;
        }
        // Without this, the next step would find Colliding set and killedDudes empty, and take the
        // flying arrow for one stuck in a shape.
        arrow.Colliding = false;
        return true;
    }
    if (arrow.Colliding) {
        // Only the arrow's sprite goes now; the object stays for StuckTime, so the dust that
        // Arrow::Step switched on is not removed with it.
        if (arrow.arrowSpriteRenderer) {
            arrow.arrowSpriteRenderer->SetEnabled(false);
        }
        // Arrow::Step has already moved the arrow to the hit point, so the blast is centred there.
        dudeController->KillDudeCircleArea(arrow.transform().position().xy(), arrow.expRadius);
        stage::Destroy(arrow.object(), StuckTime);
        return false;
    }
    if (arrow.lifeTime <= 0.0f) {
        stage::Destroy(arrow.object());
        return false;
    }
    return true;
}

// Empties killedDudes from the back, which leaves it ready for the next hit. The first dude that
// is not killed ends the loop with false, and the caller then destroys the arrow.
bool ArrowShooterSystem::Impale(Arrow& arrow) {
    while (!arrow.killedDudes.empty()) {
        Dude* dude = arrow.killedDudes.back().Get();
        arrow.killedDudes.pop_back();
        // Fetched before the kill, so sticking the body to the arrow does not need to read the
        // dude afterwards.
        DudeDetachablePart* body = dude != nullptr ? dude->dudeDetachablePart.Get() : nullptr;
        if (!dudeController->KillDude(dude, {0.0f, 0.0f}, false)) {
            return false;
        }
        if (body != nullptr) {
            body->StickTo(arrow.transform());
        }
    }
    return true;
}
