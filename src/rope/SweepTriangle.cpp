/*
 * Fixes the swept triangle and its bounding circle once per move, so that most far corners cost
 * one squared distance instead of a triangle test.
 */
#include "rope/SweepTriangle.h"

#include "rope/GameMath.h"

using stage::Vector2;

SweepTriangle::SweepTriangle(Vector2 pivotPos, Vector2 oldEndPos, Vector2 newEndPos)
    : pivot(pivotPos), oldEnd(oldEndPos), newEnd(newEndPos) {
    const float pivotOld = (oldEnd - pivot).sqrMagnitude();
    const float pivotNew = (newEnd - pivot).sqrMagnitude();
    const float oldNew = (newEnd - oldEnd).sqrMagnitude();
    Vector2 a = oldEnd;
    Vector2 b = newEnd;
    circleSqrRadius = oldNew;
    // The side between the two ends stays chosen unless another is strictly longer. With pivot (0,
    // 0) and ends (4, 0) and (0, 3) the squares are 16, 9 and 25, so the centre is (2, 1.5) and
    // the radius 5.
    if (pivotOld > pivotNew) {
        if (pivotOld > oldNew) {
            a = pivot;
            b = oldEnd;
            circleSqrRadius = pivotOld;
        }
    } else if (pivotNew > oldNew) {
        a = pivot;
        b = newEnd;
        circleSqrRadius = pivotNew;
    }
    circleCentre = (a + b) / 2.0f;
}

bool SweepTriangle::Sweeps(Vector2 corner) const {
    return (corner - circleCentre).sqrMagnitude() < circleSqrRadius &&
           GameMath::DoesTriangleContains(pivot, oldEnd, newEnd, corner);
}

float SweepTriangle::AngleTo(Vector2 corner) const {
    return GameMath::AngleBetweenLineAndPoint(pivot, oldEnd, corner);
}

float SweepTriangle::DistanceTo(Vector2 corner) const {
    return (corner - pivot).magnitude();
}
