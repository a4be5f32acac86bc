/*
 * Turns the wrapped corners into two point lists at each redraw: the path, which runs straight to
 * the hook, and the drawn line, whose last piece is a curve. SetupRope has to come first, as there
 * is no data to draw before it.
 */
#include "rope/RopeModel.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Assert.h"

using stage::Vector2;
using stage::Vector3;

RopeModel::RopeModel(float width, float z) : ropeWidth(width), ropeZ(z) {}

void RopeModel::SetupRope(Vector2 startPos, Vector2 endPos) {
    // The old mover works on the old data by reference, so it goes before that data is replaced.
    ropeMover.reset();
    ropeData = std::make_unique<RopeData>(startPos, nodeList);
    ropeMover = std::make_unique<RopeMover>(*ropeData, endPos, nodeList);
    // A rope set up afresh is a new rope for the riders: the next sending rebuilds its ride.
    ropeMover->SetMovedFlag(true);
}

bool RopeModel::UpdateLineRenderer(Vector2 ropeVisualEnd, Vector2 ropeBezierPoint,
                                   std::vector<Vector3>& linePoints) {
    // Cleared ahead of the early return, so that without a rope the path is empty.
    pathBuffer.clear();
    if (!ropeData) {
        return false;
    }
    const int count = ropeData->PosCount();
    linePoints.resize(count + CurvePointCount);
    Vector2 last;
    for (int k = 0; k < count; ++k) {
        last = ropeData->LinePoint(k, ropeWidth);
        linePoints[k] = Vector3(last, ropeZ);
        pathBuffer.push_back(last);
    }
    const Curve key{last, ropeBezierPoint, ropeVisualEnd, ropeZ};
    // A bitwise comparison can at worst redraw needlessly, as for 0 and -0. The width needs no
    // place in the key because it already shows in `last`.
    if (!curveDrawn || std::memcmp(&key, &curveKey, sizeof(Curve)) != 0) {
        const Vector3 curveStart(last, ropeZ);
        // Starts at 1 because t = 0 would repeat the last corner's point; i = 15 gives t = 1,
        // which lands on the hook.
        for (int i = 1; i <= CurvePointCount; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(CurvePointCount);
            // Passing the start twice holds the curve near the corner at first: at i = 5 the start
            // weighs 20/27, the bend 6/27 and the hook 1/27.
            const Vector2 point = CalculateBezier(curveStart, curveStart, Vector3(ropeBezierPoint),
                                                  Vector3(ropeVisualEnd), t);
            curvePoints[i - 1] = Vector3(point, ropeZ);
        }
        curveKey = key;
        curveDrawn = true;
    }
    std::copy(curvePoints.begin(), curvePoints.end(), linePoints.begin() + count);
    pathBuffer.push_back(ropeVisualEnd);
    return true;
}

Vector2 RopeModel::CalculateBezier(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    Vector3 point = p1 * (uu * u);
    point += p2 * (3.0f * uu * t);
    point += p3 * (3.0f * u * tt);
    point += p4 * (tt * t);
    return point.xy();
}

void RopeModel::GetRopePath(std::span<Vector2> buffer, int startIdx) const {
    // std::copy does no bounds check of its own: a path of 3 points at startIdx 2 needs a buffer
    // of at least 5.
    STAGE_ASSERT(
        startIdx >= 0 && static_cast<size_t>(startIdx) + pathBuffer.size() <= buffer.size(),
        "room for the whole rope path");
    std::copy(pathBuffer.begin(), pathBuffer.end(), buffer.begin() + startIdx);
}
