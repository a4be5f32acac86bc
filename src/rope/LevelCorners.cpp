/*
 * Gathers the outlines of the scene's shapes into one node list and later keeps the corners of
 * moving shapes in place. Create numbers the moving shapes as it collects them, and
 * FollowMovingShapes uses the same numbers to place them again before the ropes react.
 */
#include "rope/LevelCorners.h"

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "rope/PlacedShape.h"
#include "rope/Rope.h"
#include "rope/RopeMover.h"
#include "rope/Shape2D.h"

NodeList CreateNodeList(std::span<Shape2D* const> shapes) {
    std::vector<PlacedShape> placed;
    placed.reserve(shapes.size());
    for (const Shape2D* shape : shapes) {
        if (shape != nullptr && shape->Geometry() != nullptr) {
            placed.push_back(shape->Placed());
        }
    }
    return NodeList::CreateNodeList(placed);
}

NodeList CreateLevelNodeList() {
    return LevelCorners::Create({}).nodes();
}

LevelCorners LevelCorners::Create(std::span<const stage::Transform* const> movers) {
    LevelCorners corners;
    std::vector<PlacedShape> placed;
    for (Shape2D* shape : stage::World::FindObjectsOfType<Shape2D>()) {
        if (shape->Geometry() == nullptr) {
            continue;
        }
        PlacedShape place = shape->Placed();
        const stage::Transform& own = shape->transform();
        // A null mover matches nothing, and with an empty list every shape counts as still.
        place.moving = std::any_of(movers.begin(), movers.end(), [&](const stage::Transform* m) {
            return m != nullptr && own.IsChildOf(*m);
        });
        // The node list numbers moving shapes by their order in `placed`, so both vectors must
        // grow in that order: entry k here is moving shape k there.
        if (place.moving) {
            corners.movingShapes.emplace_back(shape);
            corners.poses.push_back(place.pose);
        }
        placed.push_back(place);
    }
    corners.nodeList = NodeList::CreateNodeList(placed);
    return corners;
}

void LevelCorners::FollowMovingShapes(std::span<const stage::Ref<Rope>> ropes) {
    if (movingShapes.empty()) {
        return;
    }
    for (size_t k = 0; k < movingShapes.size(); ++k) {
        // A shape gone from the level leaves its corners where they last were.
        if (const Shape2D* shape = movingShapes[k].Get()) {
            poses[k] = shape->Pose();
        }
        // Needed even for an unchanged pose: placing also records the current position as the
        // previous one, so a shape that stopped no longer appears to sweep.
        nodeList.PlaceMovingShape(static_cast<int>(k), poses[k]);
    }
    // Ropes share the nodes, so all corners are placed before the first rope looks at them.
    for (const stage::Ref<Rope>& rope : ropes) {
        if (RopeMover* mover = rope ? rope->ropeMover() : nullptr) {
            mover->FollowMovingCorners();
        }
    }
}
