#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"

// One distinct shape corner of the level, shared by every rope of the level.
struct Node {
    stage::Vector2 pos;                   // world position; only corners of moving shapes move
    int id = -1;                          // index in its NodeList
    std::vector<stage::Vector2> normals;  // a stack: one wrap normal per current wrap, newest last
    bool processed = false;               // wrapped or released in the current rope move;
                                          // set through NodeList::MarkProcessed
    stage::Vector2 surfaceNormal;         // the shape's corner normal, turned by its world rotation
};
