#pragma once

#include "platform/core/math/Vector2.h"

// The triangle that the rope's free segment sweeps in one move: it turns about `pivot` (the last
// fixed rope position) from `oldEnd` to `newEnd`. A corner is swept when it passes a cheap
// bounding circle, centred on the middle of the longest side with that side's length as radius,
// and then the triangle test. Both corner searches (the scan and the index) use exactly this test,
// which is what lets the index give the scan's answers.
struct SweepTriangle {
    stage::Vector2 pivot;
    stage::Vector2 oldEnd;
    stage::Vector2 newEnd;
    stage::Vector2 circleCentre;   // middle of the longest side
    float circleSqrRadius = 0.0f;  // squared length of the longest side

    SweepTriangle(stage::Vector2 pivotPos, stage::Vector2 oldEndPos, stage::Vector2 newEndPos);

    bool Sweeps(stage::Vector2 corner) const;
    // The angle at the pivot from the old rope direction to the corner, in degrees.
    float AngleTo(stage::Vector2 corner) const;
    float DistanceTo(stage::Vector2 corner) const;
};
