#pragma once

#include "platform/core/Component.h"

// Marks the popup in which a player would browse the themes; it has no fields and does nothing.
class ThemeMenuPopup : public stage::Component {};
