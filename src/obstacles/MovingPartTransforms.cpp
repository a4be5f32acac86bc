/*
 * Gathers the transforms of three kinds of moving part with one world search per kind, so an
 * object that carries two of these components is listed once for each.
 */
#include "obstacles/MovingPartTransforms.h"

#include "obstacles/PathFollower.h"
#include "obstacles/PeriodicMovement.h"
#include "obstacles/Rotator.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

template <typename Mover>
void AddTransforms(std::vector<const stage::Transform*>& movers) {
    for (const Mover* mover : stage::World::FindObjectsOfType<Mover>()) {
        movers.push_back(&mover->transform());
    }
}

}  // namespace

// The pointers own nothing: the list is a snapshot, usable only while those objects exist.
std::vector<const stage::Transform*> MovingPartTransforms() {
    std::vector<const stage::Transform*> movers;
    AddTransforms<PeriodicMovement>(movers);
    AddTransforms<Rotator>(movers);
    AddTransforms<PathFollower>(movers);
    return movers;
}
