/*
 * Measures the camera's view by mapping viewport corners, (0, 0) at the bottom left and (1, 1) at
 * the top right, into the world.
 */
#include "framework/CameraExtentions.h"

#include "platform/render/Camera.h"

namespace Morva {

stage::Vector2 MorTopRight(const stage::Camera& c) {
    return c.ViewportToWorldPoint({1.0f, 1.0f, 0.0f}).xy();
}

stage::Vector2 MorBottomLeft(const stage::Camera& c) {
    return c.ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).xy();
}

stage::Vector2 MorSize(const stage::Camera& c) {
    return MorTopRight(c) - MorBottomLeft(c);
}

bool MorContainsPoint(const stage::Camera& c, stage::Vector3 worldPos) {
    // Only x and y are tested; depth plays no part.
    const stage::Vector3 view = c.WorldToViewportPoint(worldPos);
    return view.x > 0.0f && view.x < 1.0f && view.y > 0.0f && view.y < 1.0f;
}

}  // namespace Morva
