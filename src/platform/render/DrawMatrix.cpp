/*
 * Composes local-to-world matrices up the parent chain, and joins the result to the pixel
 * projection.
 */
#include "platform/render/DrawMatrix.h"

#include "platform/core/Transform.h"

namespace stage {

WorldMatrix WorldMatrix::Of(const Transform& transform) {
    const Quaternion rotation = transform.localRotation();
    const Vector3 scale = transform.localScale();
    WorldMatrix local;
    // Scaling comes before rotation, so it acts along the object's own axes.
    local.x = rotation * Vector3(scale.x, 0.0f, 0.0f);
    local.y = rotation * Vector3(0.0f, scale.y, 0.0f);
    local.z = rotation * Vector3(0.0f, 0.0f, scale.z);
    local.origin = transform.localPosition();
    const Transform* parent = transform.parent();
    // The parent goes on the left because the local axes and origin are given in its space; a root
    // ends the recursion.
    return parent != nullptr ? Of(*parent) * local : local;
}

WorldMatrix WorldMatrix::operator*(const WorldMatrix& child) const {
    auto linear = [this](Vector3 v) { return x * v.x + y * v.y + z * v.z; };
    // Axes are directions, so only the origin takes the translation.
    return {linear(child.x), linear(child.y), linear(child.z), Apply(child.origin)};
}

DrawMatrix DrawMatrix::operator*(const WorldMatrix& world) const {
    auto linear = [this](Vector3 v) { return x * v.x + y * v.y + z * v.z; };
    return {linear(world.x), linear(world.y), linear(world.z), Apply(world.origin)};
}

}  // namespace stage
