/*
 * Each fixed update moves the physics world on by the current delta time.
 */
#include "platform/testbed/PhysicsStepper.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace stage {

void PhysicsStepper::FixedUpdate() {
    Physics2D::Simulate(Time::deltaTime());
}

}  // namespace stage
