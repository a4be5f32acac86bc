#pragma once

#include <vector>

namespace stage {
class Transform;
}

// The transforms that the level's moving parts move (periodic movements, rotators, path
// followers): whatever stands on or under one of them moves with it.
std::vector<const stage::Transform*> MovingPartTransforms();
