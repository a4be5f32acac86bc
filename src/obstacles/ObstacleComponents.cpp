/*
 * Binds each obstacle component class to the text name that scene and template files use for it.
 * It is one flat run of registrations with no state of its own, and the names become known only
 * once the function has been called. A new component needs its header and a line here before a
 * file can name it.
 */
#include "obstacles/ObstacleComponents.h"

#include "obstacles/AnimatedMisc.h"
#include "obstacles/Arrow.h"
#include "obstacles/ArrowShooter.h"
#include "obstacles/BigFoot.h"
#include "obstacles/Bird.h"
#include "obstacles/BirdParticleSizeAdjuster.h"
#include "obstacles/Cloud.h"
#include "obstacles/Coin.h"
#include "obstacles/CollectiblePowerUp.h"
#include "obstacles/Discoverable.h"
#include "obstacles/ElectricFence.h"
#include "obstacles/Foliage.h"
#include "obstacles/Key.h"
#include "obstacles/LandMine.h"
#include "obstacles/Laser.h"
#include "obstacles/Lock.h"
#include "obstacles/Mine.h"
#include "obstacles/NewDiscoveryEffect.h"
#include "obstacles/ParallaxLayer.h"
#include "obstacles/PathFollower.h"
#include "obstacles/PathRenderer.h"
#include "obstacles/PathRendererDynamic.h"
#include "obstacles/PeriodicMovement.h"
#include "obstacles/Rotator.h"
#include "obstacles/ToggleButton.h"
#include "obstacles/Water.h"
#include "obstacles/testbed/HazardTestbed.h"
#include "obstacles/testbed/KeysTestbed.h"
#include "obstacles/testbed/MotionTestbed.h"
#include "platform/core/ComponentRegistry.h"

void RegisterObstacleComponents() {
    using stage::ComponentRegistry;
    // The compiler doesn't compare the string with the class. After renaming a class, keep the old
    // string here or change the files that use it as well.
    ComponentRegistry::Register<Coin>("Coin");
    ComponentRegistry::Register<CollectiblePowerUp>("CollectiblePowerUp");
    ComponentRegistry::Register<Key>("Key");
    ComponentRegistry::Register<Lock>("Lock");
    ComponentRegistry::Register<ElectricFence>("ElectricFence");
    // Registration only makes the type known by name. A mine goes off only if MineSystem::Init has
    // found it, and lasers and path followers likewise depend on their systems' Init.
    ComponentRegistry::Register<Mine>("Mine");
    ComponentRegistry::Register<Discoverable>("Discoverable");
    ComponentRegistry::Register<NewDiscoveryEffect>("NewDiscoveryEffect");
    ComponentRegistry::Register<LandMine>("LandMine");
    ComponentRegistry::Register<ToggleButton>("ToggleButton");
    ComponentRegistry::Register<ArrowShooter>("ArrowShooter");
    ComponentRegistry::Register<Arrow>("Arrow");
    ComponentRegistry::Register<Laser>("Laser");
    // PathFollower, PeriodicMovement and Rotator are also the types that MovingPartTransforms
    // searches for; a new kind of mover has to be added there too.
    ComponentRegistry::Register<PathFollower>("PathFollower");
    ComponentRegistry::Register<PathRenderer>("PathRenderer");
    // Not interchangeable with PathRenderer: this one needs an authored pathFollower and fails to
    // load without it, while PathRenderer looks for the follower on its own object.
    ComponentRegistry::Register<PathRendererDynamic>("PathRendererDynamic");
    ComponentRegistry::Register<PeriodicMovement>("PeriodicMovement");
    ComponentRegistry::Register<Rotator>("Rotator");
    ComponentRegistry::Register<Bird>("Bird");
    ComponentRegistry::Register<BigFoot>("BigFoot");
    ComponentRegistry::Register<Foliage>("Foliage");
    ComponentRegistry::Register<AnimatedMisc>("AnimatedMisc");
    ComponentRegistry::Register<Water>("Water");
    ComponentRegistry::Register<ParallaxLayer>("ParallaxLayer");
    ComponentRegistry::Register<BirdParticleSizeAdjuster>("BirdParticleSizeAdjuster");
    ComponentRegistry::Register<Cloud>("Cloud");
    // The testbed drivers are registered without any condition, just like the level's parts.
    ComponentRegistry::Register<KeysTestbed>("KeysTestbed");
    ComponentRegistry::Register<HazardTestbed>("HazardTestbed");
    ComponentRegistry::Register<MotionTestbed>("MotionTestbed");
}
