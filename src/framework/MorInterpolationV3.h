#pragma once

#include "framework/MorInterpolation.h"
#include "platform/core/math/Vector3.h"

namespace Morva {

using MorInterpolationV3 = MorInterpolator<stage::Vector3>;

}  // namespace Morva
