#pragma once

#include "platform/core/Component.h"

// Marks a cloud of the scenery; it has no behaviour of its own.
class Cloud : public stage::Component {};
