/*
 * Ties the rope's component types to registry names; changing a string here breaks the scenes that
 * use it.
 */
#include "rope/RopeComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "rope/Shape2D.h"
#include "rope/testbed/RopeTestbed.h"

void RegisterRopeComponents() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<Shape2D>("Shape2D");
    ComponentRegistry::Register<Rope>("Rope");
    ComponentRegistry::Register<Player>("Player");
    ComponentRegistry::Register<RopeTestbed>("RopeTestbed");
}
