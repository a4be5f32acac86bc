#pragma once

#include "platform/core/Component.h"

namespace stage {

// Clips the elements inside it to its rectangle (its screen bounds), for drawing and for presses:
// the viewport of a scrolling list.
class RectMask2D final : public Component {};

}  // namespace stage
