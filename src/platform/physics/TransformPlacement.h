#pragma once

#include <vector>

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

// Remembers how a chain of transforms turns and scales: while only positions along the chain
// change (a rider sliding), the next placement redoes the translation alone, with the same
// arithmetic in the same order as TransformPlacement::Of, so it is the same to the bit.
class TransformPlacementCache {
public:
    TransformPlacement Of(const Transform& leaf, const Transform* stop = nullptr);
    // Whether the last placement turned and scaled exactly as the one before it: its map's
    // columns and its angle are the same to the bit.
    bool keptTurning() const { return keptTurning_; }

private:
    struct Level {
        const Transform* transform = nullptr;
        Quaternion rotation;
        Vector3 scale;
        float local[3][3] = {};  // rotation times scale, as the full placement built it
    };
    std::vector<Level> levels_;  // from the leaf up; empty until the first placement
    TransformPlacement turned_;  // the last placement (its map's translation is redone)
    bool keptTurning_ = false;
};

}  // namespace stage
