#pragma once

#include "platform/core/math/Vector3.h"

// Line helpers shared by the shape queries and the rope. 3D vectors; 2D callers pass z = 0.
struct MorMath {
    // The projection of `point` on the infinite line through the two points. Undefined when the
    // points coincide; only the segment version below is used with such lines.
    static stage::Vector3 GetClosestPointOnLine(stage::Vector3 point, stage::Vector3 lineP1,
                                                stage::Vector3 lineP2);

    // The projection when it lies strictly between the ends; otherwise the end nearer to `point`
    // by squared distance, `lineP2` on a tie (also for a segment of zero length).
    static stage::Vector3 GetClosestPointOnLineSegment(stage::Vector3 point, stage::Vector3 lineP1,
                                                       stage::Vector3 lineP2);
};
