/*
 * Keeps the effector registered with PhysicsWorld while it is enabled, and passes its four
 * settings to a field visitor.
 */
#include "platform/physics/BuoyancyEffector2D.h"

#include "platform/core/FieldVisitor.h"
#include "platform/physics/PhysicsWorld.h"

namespace stage {

// Unregisters here too, so that the world is told even if OnDisable did not run.
BuoyancyEffector2D::~BuoyancyEffector2D() {
    PhysicsWorld::Get().Unregister(*this);
}

void BuoyancyEffector2D::Fields(FieldVisitor& f) {
    f("surfaceLevel", surfaceLevel_);
    f("density", density_);
    f("linearDrag", linearDrag_);
    f("angularDrag", angularDrag_);
}

void BuoyancyEffector2D::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void BuoyancyEffector2D::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

}  // namespace stage
