/*
 * Works off the touch stacks of the scene's killers once per step, sending the living dudes to
 * DudeController::KillDude. Init must come first: it stores the controller and sorts the killers
 * into two lists, reading `impale` only then.
 */
#include "dudes/DudeKillerSystem.h"

#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudeDetachablePart.h"
#include "dudes/DudeKiller.h"
#include "platform/core/World.h"

namespace {
// The next dude of the killer's stack that is still alive, or null once the stack is empty.
Dude* PopLivingDude(DudeKiller& killer) {
    while (!killer.killedDudes.empty()) {
        Dude* dude = killer.killedDudes.back().Get();
        // Popped before the check, so an entry is used up even if KillDude then refuses the dude,
        // and the loops over the stack come to an end.
        killer.killedDudes.pop_back();
        if (dude != nullptr && !dude->killed) {
            return dude;
        }
    }
    return nullptr;
}
}  // namespace

void DudeKillerSystem::Init(DudeController& dudes) {
    dudeController = &dudes;
    dudeKillers.clear();
    impaleDudeKillers.clear();
    for (DudeKiller* killer : stage::FindObjectsOfType<DudeKiller>()) {
        (killer->impale ? impaleDudeKillers : dudeKillers).emplace_back(killer);
    }
}

void DudeKillerSystem::Step(float /*deltaTime*/) {
    for (const stage::Ref<DudeKiller>& killer : dudeKillers) {
        if (killer) {
            ThrowOff(*killer);
        }
    }
    for (const stage::Ref<DudeKiller>& killer : impaleDudeKillers) {
        if (killer) {
            Impale(*killer);
        }
    }
}

void DudeKillerSystem::ThrowOff(DudeKiller& killer) {
    while (Dude* dude = PopLivingDude(killer)) {
        const stage::Vector3 away = dude->transform().position() - killer.transform().position();
        dudeController->KillDude(dude, away.normalized().xy() * PushStrength, true);
    }
}

void DudeKillerSystem::Impale(DudeKiller& killer) {
    while (Dude* dude = PopLivingDude(killer)) {
        // Taken before the kill, which destroys the dude while the body lives on.
        DudeDetachablePart* body = dude->dudeDetachablePart.Get();
        if (!dudeController->KillDude(dude, {0.0f, 0.0f}, true) || body == nullptr) {
            continue;
        }
        body->StickTo(killer.transform());
        // Measured from where the body was at the touch; one already inside the killer's box keeps
        // its x and y.
        const stage::Vector2 stuckAt = killer.GetClosestPoint(body->transform().position().xy());
        body->transform().SetPosition({stuckAt.x, stuckAt.y, 0.0f});
    }
}
