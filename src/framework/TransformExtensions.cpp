/*
 * Resets transforms, switches their children, and sets chosen components of a position or scale.
 * The setters funnel into three helpers, for world position, local position and local scale; each
 * reads the current vector, lets With replace the given components, and writes the whole vector
 * back once. An empty `{}` in a call means that the component keeps its value.
 */
#include "framework/TransformExtensions.h"

#include <optional>
#include <vector>

#include "platform/core/Object.h"

namespace Morva {
namespace {

// The given components replace those of `v`; absent ones keep theirs.
stage::Vector3 With(stage::Vector3 v, std::optional<float> x, std::optional<float> y,
                    std::optional<float> z) {
    // Zero counts as given, since only an empty optional falls back: (1, 2, 3) with x = 0, no y
    // and z = 5 becomes (0, 2, 5).
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

void SetPosition(stage::Transform& t, std::optional<float> x, std::optional<float> y,
                 std::optional<float> z) {
    // Read and written in world space, so under a rotated parent a change of x alone can alter
    // several local components.
    t.SetPosition(With(t.position(), x, y, z));
}
void SetLocalPosition(stage::Transform& t, std::optional<float> x, std::optional<float> y,
                      std::optional<float> z) {
    t.SetLocalPosition(With(t.localPosition(), x, y, z));
}
void SetLocalScale(stage::Transform& t, std::optional<float> x, std::optional<float> y,
                   std::optional<float> z) {
    t.SetLocalScale(With(t.localScale(), x, y, z));
}

void SetChildrenActive(stage::Transform& trans, bool active) {
    // A child's hooks may reparent children: switch the ones there were.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy on purpose
    const std::vector<stage::Transform*> children = trans.children();
    for (stage::Transform* child : children) {
        child->object().SetActive(active);
    }
}

}  // namespace

void Reset(stage::Transform& trans) {
    // The position is reset in world space but rotation and scale relative to the parent. Under an
    // unrotated, unscaled parent at (5, 0, 0), the local position therefore ends as (-5, 0, 0).
    trans.SetPosition(stage::Vector3::zero());
    trans.SetLocalRotation(stage::Quaternion::identity());
    trans.SetLocalScale(stage::Vector3::one());
}

void DeactivateChildren(stage::Transform& trans) {
    SetChildrenActive(trans, false);
}
void ActivateChildren(stage::Transform& trans) {
    SetChildrenActive(trans, true);
}

void SetX(stage::Transform& trans, float x) {
    SetPosition(trans, x, {}, {});
}
void SetY(stage::Transform& trans, float y) {
    SetPosition(trans, {}, y, {});
}
void SetZ(stage::Transform& trans, float z) {
    SetPosition(trans, {}, {}, z);
}
// One write for both components, where SetX followed by SetY would move the transform twice and
// pass through a position in between.
void SetXY(stage::Transform& trans, float x, float y) {
    SetPosition(trans, x, y, {});
}
void SetXY(stage::Transform& trans, stage::Vector2 xy) {
    SetPosition(trans, xy.x, xy.y, {});
}
void SetXZ(stage::Transform& trans, float x, float z) {
    SetPosition(trans, x, {}, z);
}
// The slots are always x, y, z and all take floats, so a value in the wrong slot still compiles;
// here the empty first slot keeps x.
void SetYZ(stage::Transform& trans, float y, float z) {
    SetPosition(trans, {}, y, z);
}

// From here on the values are relative to the parent, so the same number gives a different place
// than SetX once the parent is moved, turned or scaled.
void SetLocalX(stage::Transform& trans, float x) {
    SetLocalPosition(trans, x, {}, {});
}
void SetLocalY(stage::Transform& trans, float y) {
    SetLocalPosition(trans, {}, y, {});
}
void SetLocalZ(stage::Transform& trans, float z) {
    SetLocalPosition(trans, {}, {}, z);
}
void SetLocalXY(stage::Transform& trans, float x, float y) {
    SetLocalPosition(trans, x, y, {});
}
void SetLocalXY(stage::Transform& trans, stage::Vector2 xy) {
    SetLocalPosition(trans, xy.x, xy.y, {});
}
void SetLocalXZ(stage::Transform& trans, float x, float z) {
    SetLocalPosition(trans, x, {}, z);
}
void SetLocalYZ(stage::Transform& trans, float y, float z) {
    SetLocalPosition(trans, {}, y, z);
}

// Sets a factor and does not multiply the present one: x = 2 on a scale of (4, 3, 1) gives (2, 3,
// 1), not (8, 3, 1).
void SetLocalScaleX(stage::Transform& trans, float x) {
    SetLocalScale(trans, x, {}, {});
}
void SetLocalScaleY(stage::Transform& trans, float y) {
    SetLocalScale(trans, {}, y, {});
}
void SetLocalScaleZ(stage::Transform& trans, float z) {
    SetLocalScale(trans, {}, {}, z);
}
void SetLocalScaleXY(stage::Transform& trans, float x, float y) {
    SetLocalScale(trans, x, y, {});
}
void SetLocalScaleXY(stage::Transform& trans, stage::Vector2 xy) {
    SetLocalScale(trans, xy.x, xy.y, {});
}
void SetLocalScaleXZ(stage::Transform& trans, float x, float z) {
    SetLocalScale(trans, x, {}, z);
}
void SetLocalScaleYZ(stage::Transform& trans, float y, float z) {
    SetLocalScale(trans, {}, y, z);
}

}  // namespace Morva
