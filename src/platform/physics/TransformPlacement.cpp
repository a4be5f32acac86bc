/*
 * Works out where a transform lies relative to an ancestor, as a 2D map plus an angle. The full
 * route multiplies 3D local maps from the leaf upwards and flattens the result at the end. The
 * cache keeps each level's rotation, scale and local matrix; while those stay the same it
 * recomputes only the translation, which makes plain movement cheap.
 */
#include "platform/physics/TransformPlacement.h"

#include <cmath>
#include <cstring>

namespace stage {
namespace {

// One level's step on the translation (Map3::After's): outer's map applied to `t`.
Vector3 Translate(const float m[3][3], Vector3 t, Vector3 outer) {
    return {m[0][0] * t.x + m[0][1] * t.y + m[0][2] * t.z + outer.x,
            m[1][0] * t.x + m[1][1] * t.y + m[1][2] * t.z + outer.y,
            m[2][0] * t.x + m[2][1] * t.y + m[2][2] * t.z + outer.z};
}

// Row-major 3x3 matrix with a translation: the local map of one transform level.
struct Map3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    // Scales first, then rotates, then moves. The rotation matrix assumes a unit quaternion. A
    // quarter turn about z with scale (2, 1, 1) sends (1, 0, 0) to (0, 2, 0) before the move.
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
                // Scaling the columns, not the rows, is what puts the scale before the rotation.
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
        // The cached route takes this same step level by level, so both routes reach the same
        // translation.
        result.t = Translate(outer.m, t, outer.t);
        return result;
    }
};

// Compares bytes, not values: 0 and -0 count as different, which costs a recomputation at worst,
// and a NaN with unchanged bits counts as the same. T must have no padding, whose bytes could
// differ at random.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The placement of the chain; `visit` sees each level with the local map it was given.
template <typename Visit>
TransformPlacement Place(const Transform& leaf, const Transform* stop, Visit&& visit) {
    Map3 map;
    Quaternion rotation = Quaternion::identity();
    for (const Transform* level = &leaf; level != nullptr && level != stop;
         level = level->parent()) {
        const Map3 local = Map3::Local(*level);
        visit(*level, local);
        // The walk goes upwards, so each new level is applied outside what has been gathered so
        // far; the rotation below is multiplied from the left for the same reason.
        map = map.After(local);
        rotation = level->localRotation() * rotation;
    }
    TransformPlacement placement;
    // The z parts are dropped only now: under a tilted parent, a child's z still adds to x and y.
    placement.map.col0 = {map.m[0][0], map.m[1][0]};
    placement.map.col1 = {map.m[0][1], map.m[1][1]};
    placement.map.translation = {map.t.x, map.t.y};
    // The angle comes from the rotations alone, because scale would disturb it: an x scale of -1
    // turns the map's first column round, yet the angle stays 0.
    const Vector3 right = rotation * Vector3::right();
    placement.angle = std::atan2(right.y, right.x);
    return placement;
}

}  // namespace

TransformPlacement TransformPlacement::Of(const Transform& leaf, const Transform* stop) {
    return Place(leaf, stop, [](const Transform&, const Map3&) {});
}

TransformPlacement TransformPlacementCache::Of(const Transform& leaf, const Transform* stop) {
    size_t depth = 0;
    // With nothing cached there is no result to reuse, so the full route is taken.
    bool turnedAlike = !levels_.empty();
    for (const Transform* level = &leaf; turnedAlike && level != nullptr && level != stop;
         level = level->parent(), ++depth) {
        // Positions are left out of the test because they are the part allowed to change. The
        // cached pointer is only compared, never followed.
        turnedAlike = depth < levels_.size() && levels_[depth].transform == level &&
                      SameBits(levels_[depth].rotation, level->localRotation()) &&
                      SameBits(levels_[depth].scale, level->localScale());
    }
    // The depth must match as well: a chain that is now shorter passes the loop but lacks the
    // outer levels.
    if (turnedAlike && depth == levels_.size()) {
        Vector3 t;
        const Transform* level = &leaf;
        // The chain has exactly as many levels as the cache, so level is not null when it is read
        // here.
        for (const Level& cached : levels_) {
            t = Translate(cached.local, t, level->localPosition());
            level = level->parent();
        }
        // The columns and the angle depend only on rotations and scales, so they stay valid.
        turned_.map.translation = {t.x, t.y};
        keptTurning_ = true;
        return turned_;
    }
    keptTurning_ = false;
    // Emptied first, because the visitor below appends one entry per level, leaf first.
    levels_.clear();
    turned_ = Place(leaf, stop, [this](const Transform& level, const Map3& local) {
        Level& kept = levels_.emplace_back();
        kept.transform = &level;
        kept.rotation = level.localRotation();
        kept.scale = level.localScale();
        std::memcpy(kept.local, local.m, sizeof(kept.local));
    });
    return turned_;
}

bool TransformPlacement::IsFinite() const {
    return map.IsFinite() && std::isfinite(angle);
}

}  // namespace stage
