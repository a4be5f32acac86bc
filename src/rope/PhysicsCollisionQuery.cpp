/*
 * Answers the hook's collision questions from the physics world, turning a collider into a hit
 * that carries the outline and pose needed to slide around it.
 */
#include "rope/PhysicsCollisionQuery.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "rope/Shape2D.h"

using stage::Physics2D;
using stage::Vector2;

namespace {

RopeCastHit HitOf(const stage::Collider2D& collider) {
    RopeCastHit hit;
    hit.hit = true;
    hit.objectName = collider.object().name();
    const Shape2D* shape = collider.GetComponent<Shape2D>();
    // Without an outline the hit still counts but its shape stays null, so HookMover::MoveRopeStep
    // logs the object's name and refuses the step instead of sliding.
    if (shape != nullptr && shape->Geometry() != nullptr) {
        hit.shape = shape->Geometry();
        hit.shapePose = shape->Pose();
    }
    return hit;
}

}  // namespace

RopeCastHit PhysicsCollisionQuery::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                              float distance) const {
    // An overlap at the origin decides the result whatever the direction, even for a move leading
    // away from the collider.
    if (const stage::Collider2D* touching = Physics2D::OverlapCircle(origin, radius, mask)) {
        return HitOf(*touching);
    }
    const stage::RaycastHit2D hit =
        Physics2D::CircleCast(origin, radius, direction, distance, mask);
    return hit ? HitOf(*hit.collider) : RopeCastHit{};
}

bool PhysicsCollisionQuery::RayCastHits(Vector2 origin, Vector2 direction, float distance) const {
    return static_cast<bool>(Physics2D::Raycast(origin, direction, distance, mask));
}
