#pragma once

#include "framework/MorInterpolation.h"
#include "platform/core/math/Vector2.h"

namespace Morva {

using MorInterpolationV2 = MorInterpolator<stage::Vector2>;

}  // namespace Morva
