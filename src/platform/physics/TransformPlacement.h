#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/Affine2D.h"

namespace stage {

// Where a transform puts things in the x-y plane, relative to an ancestor `stop` (the world when
// null): the full map (rotation, scale, translation) projected onto the plane, and the rotation
// alone as an angle, which is what a body takes. z is ignored.
struct TransformPlacement {
    Affine2D map;
    float angle = 0.0f;  // radians, of the transform's right axis

    static TransformPlacement Of(const Transform& leaf, const Transform* stop = nullptr);

    Vector2 position() const { return map.translation; }
    // The map with the rotation and translation taken out: what is left is scale (and shear).
    Affine2D Shape() const { return Affine2D::Rotation(-angle) * Affine2D{map.col0, map.col1, {}}; }
    bool IsFinite() const;
};

}  // namespace stage
