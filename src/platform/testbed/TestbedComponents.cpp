/*
 * Ties each testbed component type to its scene-file name; changing a string here breaks scenes
 * that use it.
 */
#include "platform/testbed/TestbedComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/testbed/PhysicsStepper.h"
#include "platform/testbed/TriggerCounter.h"

namespace stage {

void RegisterTestbedComponents() {
    ComponentRegistry::Register<PhysicsStepper>("PhysicsStepper");
    ComponentRegistry::Register<TriggerCounter>("TriggerCounter");
}

}  // namespace stage
