/*
 * Reads the nine anchors as a grid three wide: the remainder by three gives the column and the
 * line alignment, the quotient gives the row.
 */
#include "platform/render/TextLayout.h"

namespace stage {

TextAlignment AlignmentOf(TextAnchor anchor) {
    return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

Vector2 AnchoredOrigin(TextAnchor anchor, Vector2 size, const Rect& area) {
    // LowerCenter is 7: 7 % 3 = 1 picks the centre column, 7 / 3 = 2 the lower row.
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    const float x = column == 0   ? area.xMin()
                    : column == 1 ? area.center().x - size.x * 0.5f
                                  : area.xMax() - size.x;
    const float y = row == 0   ? area.yMax() - size.y
                    : row == 1 ? area.center().y - size.y * 0.5f
                               : area.yMin();
    return {x, y};
}

}  // namespace stage
