#pragma once

#include "platform/core/math/Vector2.h"

// The small plane geometry of rope wrapping.
struct GameMath {
    // Twice the triangle's area below 1e-4: too thin to hold anything.
    static bool IsDegenerateTriangle(stage::Vector2 a, stage::Vector2 b, stage::Vector2 c);

    // Whether `point` lies in the triangle, edges and corners included, for either winding; a
    // degenerate triangle contains nothing.
    static bool DoesTriangleContains(stage::Vector2 triangleA, stage::Vector2 triangleB,
                                     stage::Vector2 triangleC, stage::Vector2 point);

    // The angle in degrees (0 to 180) at `lineStart` between the line and `point`.
    static float AngleBetweenLineAndPoint(stage::Vector2 lineStart, stage::Vector2 lineEnd,
                                          stage::Vector2 point);

    // The unit normal of the line pointing away from the side `sideP` lies on; the
    // counter-clockwise one when `sideP` is on the line, zero for a line of no length.
    static stage::Vector2 GetNormal(stage::Vector2 lineP1, stage::Vector2 lineP2,
                                    stage::Vector2 sideP);

    // `normal`, turned round if it points against the corner's outward normal.
    static stage::Vector2 FixNormal(stage::Vector2 normal, stage::Vector2 surfaceNormal);
};
