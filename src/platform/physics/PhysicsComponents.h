#pragma once

namespace stage {

// Makes the physics components nameable in scene and template files (BoxCollider2D,
// CircleCollider2D, PolygonCollider2D, CapsuleCollider2D, Rigidbody2D, BuoyancyEffector2D), and
// applies the project settings' "physics" section, which must be loaded first.
void RegisterPhysicsComponents();

}  // namespace stage
