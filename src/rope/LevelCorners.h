#pragma once

#include <span>

#include "rope/NodeList.h"

class Shape2D;

// The level's corner nodes, built once when the level is created and shared by all its ropes.
// Shapes are taken where they stand at that moment, in the order given; a shape without an
// outline is skipped.
NodeList CreateNodeList(std::span<Shape2D* const> shapes);

// The same for every active Shape2D of the scene, in creation order.
NodeList CreateLevelNodeList();
