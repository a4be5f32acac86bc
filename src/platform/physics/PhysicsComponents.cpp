/*
 * Registers each physics component class under a string key and then passes the "physics" settings
 * section to Physics2D. One call does both jobs.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace stage {

void RegisterPhysicsComponents() {
    // The string is a key separate from the C++ class name: renaming a class may leave it alone,
    // but changing the string breaks files that use it. A new component type needs its own line
    // here.
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BuoyancyEffector2D>("BuoyancyEffector2D");
    ComponentRegistry::Register<SpringJoint2D>("SpringJoint2D");
    Physics2D::ApplySettings(ProjectSettings::Section("physics"));
}

}  // namespace stage
