#pragma once

#include "platform/core/Transform.h"
#include "platform/core/math/Vector2.h"

namespace Morva {

// World position (0, 0, 0), no local rotation, local scale (1, 1, 1).
void Reset(stage::Transform& trans);
// Switch every direct child off or on.
void DeactivateChildren(stage::Transform& trans);
void ActivateChildren(stage::Transform& trans);

// Replace the named components of the world position, keeping the others.
void SetX(stage::Transform& trans, float x);
void SetY(stage::Transform& trans, float y);
void SetZ(stage::Transform& trans, float z);
void SetXY(stage::Transform& trans, float x, float y);
void SetXY(stage::Transform& trans, stage::Vector2 xy);
void SetXZ(stage::Transform& trans, float x, float z);
void SetYZ(stage::Transform& trans, float y, float z);

// The same for the local position.
void SetLocalX(stage::Transform& trans, float x);
void SetLocalY(stage::Transform& trans, float y);
void SetLocalZ(stage::Transform& trans, float z);
void SetLocalXY(stage::Transform& trans, float x, float y);
void SetLocalXY(stage::Transform& trans, stage::Vector2 xy);
void SetLocalXZ(stage::Transform& trans, float x, float z);
void SetLocalYZ(stage::Transform& trans, float y, float z);

// The same for the local scale.
void SetLocalScaleX(stage::Transform& trans, float x);
void SetLocalScaleY(stage::Transform& trans, float y);
void SetLocalScaleZ(stage::Transform& trans, float z);
void SetLocalScaleXY(stage::Transform& trans, float x, float y);
void SetLocalScaleXY(stage::Transform& trans, stage::Vector2 xy);
void SetLocalScaleXZ(stage::Transform& trans, float x, float z);
void SetLocalScaleYZ(stage::Transform& trans, float y, float z);

}  // namespace Morva
