#pragma once

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

// Where a shape stands in the world at the moment of a query: its transform's world position,
// rotation and scale. Shapes on moving level parts hand in their current pose every time.
struct ShapePose {
    stage::Vector3 position;                       // world position
    stage::Quaternion rotation;                    // world rotation
    stage::Vector3 scale = stage::Vector3::one();  // world scale

    stage::Vector2 TransformPoint(stage::Vector2 local) const;
    stage::Vector2 InverseTransformPoint(stage::Vector2 world) const;
};
