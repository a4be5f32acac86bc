#pragma once

#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "rope/NodeList.h"
#include "rope/ShapePose.h"

class Rope;
class Shape2D;
namespace stage {
class Transform;
}

// The level's corner nodes, built once when the level is created and shared by all its ropes.
// Shapes are taken where they stand at that moment, in the order given; a shape without an
// outline is skipped.
NodeList CreateNodeList(std::span<Shape2D* const> shapes);

// The same for every active Shape2D of the scene, in creation order.
NodeList CreateLevelNodeList();

// A level's corners when some of its shapes ride moving level parts: a shape on or under one of
// the movers' transforms is a moving shape, whose corners follow it.
class LevelCorners {
public:
    // Every active Shape2D of the scene, in creation order.
    static LevelCorners Create(std::span<const stage::Transform* const> movers);

    const NodeList& nodes() const { return nodeList; }
    // Puts the moving shapes' corners where their shapes stand now and lets the ropes wrap the
    // corners that swept into them; once per fixed step, after the moving parts have moved and
    // before the rope is moved. A level without moving shapes returns at once.
    void FollowMovingShapes(std::span<const stage::Ref<Rope>> ropes);

private:
    NodeList nodeList;
    std::vector<stage::Ref<Shape2D>> movingShapes;  // in the node list's moving-shape order
    std::vector<ShapePose> poses;                   // where each of them was last placed
};
