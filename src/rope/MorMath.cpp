/*
 * Projects points onto lines and segments, the segment version building on the line version.
 */
#include "rope/MorMath.h"

using stage::Vector3;

Vector3 MorMath::GetClosestPointOnLine(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
    const Vector3 d = lineP2 - lineP1;
    // The fraction of the way from lineP1 to lineP2: for point (1,2,0) and a line from (0,0,0) to
    // (4,0,0), t = 4/16 = 0.25, giving (1,0,0).
    const float t = Vector3::Dot(point - lineP1, d) / Vector3::Dot(d, d);
    return lineP1 + d * t;
}

Vector3 MorMath::GetClosestPointOnLineSegment(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
    const Vector3 c = GetClosestPointOnLine(point, lineP1, lineP2);
    // A zero-length segment projects to NaN, which never counts as between the ends.
    if (Vector3::Dot(lineP1 - c, lineP2 - c) < 0.0f) {
        return c;
    }
    const float toP1 = (point - lineP1).sqrMagnitude();
    const float toP2 = (point - lineP2).sqrMagnitude();
    return toP1 < toP2 ? lineP1 : lineP2;
}
