#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace stage {

class Transform;

// An object's local space in world space: where its local axes and origin land. Built once per
// renderer per frame by walking the parents, instead of one TransformPoint per corner.
struct WorldMatrix {
    Vector3 x{1.0f, 0.0f, 0.0f};
    Vector3 y{0.0f, 1.0f, 0.0f};
    Vector3 z{0.0f, 0.0f, 1.0f};
    Vector3 origin;

    static WorldMatrix Of(const Transform& transform);
    Vector3 Apply(Vector3 p) const { return origin + x * p.x + y * p.y + z * p.z; }
    WorldMatrix operator*(const WorldMatrix& child) const;
};

// Local (or world) space to picture pixels, x right and y down from the top left: an orthographic
// projection drops depth, so three axis images and an origin say everything.
struct DrawMatrix {
    Vector2 x;
    Vector2 y;
    Vector2 z;
    Vector2 origin;

    Vector2 Apply(Vector2 p) const { return origin + x * p.x + y * p.y; }
    Vector2 Apply(Vector3 p) const { return origin + x * p.x + y * p.y + z * p.z; }
    // This projection after `world`: local space straight to pixels.
    DrawMatrix operator*(const WorldMatrix& world) const;
};

}  // namespace stage
