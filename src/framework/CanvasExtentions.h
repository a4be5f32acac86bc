#pragma once

#include "platform/core/math/Vector2.h"

namespace stage {
class Canvas;
}

namespace Morva {

// The size of the canvas's rectangle, in canvas units.
stage::Vector2 MorSizeDelta(const stage::Canvas& c);

}  // namespace Morva
