#pragma once

#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"

namespace stage {

// Where a block of text sits relative to its point (world text) or inside its rectangle (screen
// text). The numbers are those authored in files.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// The horizontal part of an anchor, as the line alignment it implies.
TextAlignment AlignmentOf(TextAnchor anchor);

// The lower-left corner of a block of `size` placed inside `area` by `anchor` (y up). A block
// larger than the area overflows evenly around the anchored edge, as texts do.
Vector2 AnchoredOrigin(TextAnchor anchor, Vector2 size, const Rect& area);

}  // namespace stage
