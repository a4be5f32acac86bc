#pragma once

#include "platform/physics/LayerMask.h"
#include "rope/RopeCollisionQuery.h"

// The hook's collision queries answered by the level's physics world, against the colliders on
// the layers of `mask` (normally just "Shape2D"). A hit collider counts as a shape when its object
// carries a Shape2D with an outline.
class PhysicsCollisionQuery final : public RopeCollisionQuery {
public:
    explicit PhysicsCollisionQuery(stage::LayerMask layers) : mask(layers) {}

    void SetMask(stage::LayerMask layers) { mask = layers; }

    // A hook already touching a collider is stopped by it before any sweep.
    RopeCastHit CircleCast(stage::Vector2 origin, float radius, stage::Vector2 direction,
                           float distance) const override;
    bool RayCastHits(stage::Vector2 origin, stage::Vector2 direction,
                     float distance) const override;

private:
    stage::LayerMask mask;
};
