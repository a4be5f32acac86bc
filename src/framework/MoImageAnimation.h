#pragma once

#include "platform/core/Component.h"

namespace Morva {

// A marker that authored objects may carry; it has no fields and does nothing.
class MoImageAnimation final : public stage::Component {};

}  // namespace Morva
