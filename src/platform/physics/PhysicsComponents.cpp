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
#include "platform/physics/testbed/PhysicsStepper.h"
#include "platform/physics/testbed/TriggerCounter.h"

void RegisterPhysicsComponents() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<stage::BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<stage::CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<stage::PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<stage::CapsuleCollider2D>("CapsuleCollider2D");
    ComponentRegistry::Register<stage::Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<stage::BuoyancyEffector2D>("BuoyancyEffector2D");
    ComponentRegistry::Register<stage::PhysicsStepper>("PhysicsStepper");
    ComponentRegistry::Register<stage::TriggerCounter>("TriggerCounter");
    stage::Physics2D::ApplySettings(stage::ProjectSettings::Section("physics"));
}
