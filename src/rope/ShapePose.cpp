/*
 * Maps points between a shape's local space and the world: scale, rotation, then translation,
 * undone in reverse order on the way back.
 */
#include "rope/ShapePose.h"

using stage::Quaternion;
using stage::Vector2;
using stage::Vector3;

Vector2 ShapePose::TransformPoint(Vector2 local) const {
    return (position + rotation * Vector3::Scale(scale, Vector3(local))).xy();
}

Vector2 ShapePose::InverseTransformPoint(Vector2 world) const {
    const Vector3 unrotated = Quaternion::Inverse(rotation) * (Vector3(world) - position);
    return Vector2(unrotated.x / scale.x, unrotated.y / scale.y);
}
