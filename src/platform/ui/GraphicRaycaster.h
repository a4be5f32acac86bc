#pragma once

#include "platform/core/Component.h"

namespace stage {

// Lets the canvas on its object take presses while it is enabled. Every canvas gets one when it
// wakes without one; switching it off lets presses through the canvas to whatever lies below.
class GraphicRaycaster final : public Component {};

}  // namespace stage
