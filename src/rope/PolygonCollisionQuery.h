#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/RopeCollisionQuery.h"
#include "rope/Shape2DGeometry.h"
#include "rope/ShapePose.h"

// The hook's collision queries answered from plain polygons, without a physics world: for tests,
// tools and headless checks. Polygons are taken as they stand when added, without the physics
// engine's skin radius; a cast that starts inside or touching a polygon hits it at once.
class PolygonCollisionQuery final : public RopeCollisionQuery {
public:
    // A Shape2D on the "Shape2D" layer; `shape` must outlive the query.
    void AddShape(const Shape2DGeometry& shape, const ShapePose& pose, std::string name);
    // A collider of another layer in the mask, with no Shape2D (world corners).
    void AddObstacle(std::vector<stage::Vector2> corners, std::string name);

    RopeCastHit CircleCast(stage::Vector2 origin, float radius, stage::Vector2 direction,
                           float distance) const override;
    bool RayCastHits(stage::Vector2 origin, stage::Vector2 direction,
                     float distance) const override;

private:
    struct Collider {
        std::vector<stage::Vector2> corners;     // world
        const Shape2DGeometry* shape = nullptr;  // null for an obstacle
        ShapePose pose;
        std::string name;
    };

    std::vector<Collider> colliders;  // in the order added; the first wins a tie
};
