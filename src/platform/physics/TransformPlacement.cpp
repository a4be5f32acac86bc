#include "platform/physics/TransformPlacement.h"

#include <cmath>

namespace stage {
namespace {

// Row-major 3x3 matrix with a translation: the local map of one transform level.
struct Map3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    static Map3 Local(const Transform& transform) {
        const Quaternion q = transform.localRotation();
        const Vector3 s = transform.localScale();
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Map3 local;
        const float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                               {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                               {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
        const float scale[3] = {s.x, s.y, s.z};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                local.m[row][col] = r[row][col] * scale[col];
            }
        }
        local.t = transform.localPosition();
        return local;
    }

    // outer after this
    Map3 After(const Map3& outer) const {
        Map3 result;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                result.m[row][col] = outer.m[row][0] * m[0][col] + outer.m[row][1] * m[1][col] +
                                     outer.m[row][2] * m[2][col];
            }
        }
        result.t = {outer.m[0][0] * t.x + outer.m[0][1] * t.y + outer.m[0][2] * t.z + outer.t.x,
                    outer.m[1][0] * t.x + outer.m[1][1] * t.y + outer.m[1][2] * t.z + outer.t.y,
                    outer.m[2][0] * t.x + outer.m[2][1] * t.y + outer.m[2][2] * t.z + outer.t.z};
        return result;
    }
};

}  // namespace

TransformPlacement TransformPlacement::Of(const Transform& leaf, const Transform* stop) {
    Map3 map;
    Quaternion rotation = Quaternion::identity();
    for (const Transform* level = &leaf; level != nullptr && level != stop;
         level = level->parent()) {
        map = map.After(Map3::Local(*level));
        rotation = level->localRotation() * rotation;
    }
    TransformPlacement placement;
    placement.map.col0 = {map.m[0][0], map.m[1][0]};
    placement.map.col1 = {map.m[0][1], map.m[1][1]};
    placement.map.translation = {map.t.x, map.t.y};
    const Vector3 right = rotation * Vector3::right();
    placement.angle = std::atan2(right.y, right.x);
    return placement;
}

bool TransformPlacement::IsFinite() const {
    return map.IsFinite() && std::isfinite(angle);
}

}  // namespace stage
