#include "obstacles/ObstacleComponents.h"

#include "obstacles/Key.h"
#include "obstacles/Lock.h"
#include "obstacles/testbed/KeysTestbed.h"
#include "platform/core/ComponentRegistry.h"

void RegisterObstacleComponents() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<Key>("Key");
    ComponentRegistry::Register<Lock>("Lock");
    ComponentRegistry::Register<KeysTestbed>("KeysTestbed");
}
