#pragma once

#include "framework/EntityExtentions.h"
#include "platform/core/Component.h"

namespace Morva {

// The rectangle transform of the component's object; null outside the UI.
inline stage::RectTransform* GetRectTransform(const stage::Component& m) {
    return GetRectTransform(m.object());
}

}  // namespace Morva
