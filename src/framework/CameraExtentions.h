#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace stage {
class Camera;
}

namespace Morva {

// World positions (x, y) of the corners of the camera's view.
stage::Vector2 MorTopRight(const stage::Camera& c);
stage::Vector2 MorBottomLeft(const stage::Camera& c);
// The view's size in world units.
stage::Vector2 MorSize(const stage::Camera& c);
// Strictly inside the view: a point on its edge is outside.
bool MorContainsPoint(const stage::Camera& c, stage::Vector3 worldPos);

}  // namespace Morva
