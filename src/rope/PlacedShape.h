#pragma once

#include "rope/ShapePose.h"

class Shape2DGeometry;

// A shape's outline together with where it stands now: what the level hands the node list and the
// collision queries for each Shape2D.
struct PlacedShape {
    const Shape2DGeometry* geometry = nullptr;  // never null in a list handed in
    ShapePose pose;                             // the shape's world transform
    bool moving = false;                        // rides a moving level part
};
