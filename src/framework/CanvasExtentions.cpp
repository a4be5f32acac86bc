/*
 * Takes a canvas's size from the rect of its rectangle transform.
 */
#include "framework/CanvasExtentions.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Morva {

stage::Vector2 MorSizeDelta(const stage::Canvas& c) {
    return c.rectTransform().rect().size();
}

}  // namespace Morva
