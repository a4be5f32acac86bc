#include "rope/LevelCorners.h"

#include <vector>

#include "platform/core/World.h"
#include "rope/PlacedShape.h"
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
    const std::vector<Shape2D*> shapes = stage::World::FindObjectsOfType<Shape2D>();
    return CreateNodeList(shapes);
}
