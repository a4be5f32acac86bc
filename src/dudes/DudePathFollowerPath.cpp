/*
 * Works out the directions and lengths of a ride path once and answers questions about places
 * along it. A place is a segment index plus a distance, so the way between two places comes from
 * summing stored lengths.
 */
#include "dudes/DudePathFollowerPath.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/IndexCheck.h"

DudePathFollowerPath::DudePathFollowerPath(std::vector<stage::Vector2> points)
    : wayPoints(std::move(points)) {
    // Checked first: with no points, size() - 1 below would wrap round to a huge count.
    STAGE_ASSERT(wayPoints.size() >= 2, "a ride path needs at least two way points");
    const size_t segments = wayPoints.size() - 1;
    directions.resize(segments);
    lengths.resize(segments);
    for (size_t i = 0; i < segments; ++i) {
        const stage::Vector2 delta = wayPoints[i + 1] - wayPoints[i];
        lengths[i] = delta.magnitude();
        // Guards the division against two way points on the same spot.
        directions[i] = lengths[i] < MinSegmentLength ? stage::Vector2::zero() : delta / lengths[i];
    }
}

stage::Vector2 DudePathFollowerPath::GetPos(DudePathFollowerPosition pos) const {
    // Only a way point that starts a segment has a direction to walk.
    stage::CheckIndex(pos.currentWayPointIdx, static_cast<long long>(directions.size()),
                      "DudePathFollowerPath::GetPos");
    const auto i = static_cast<size_t>(pos.currentWayPointIdx);
    return wayPoints[i] + directions[i] * pos.distanceToCurrentWayPoint;
}

float DudePathFollowerPath::SignedLength(int idx1, int idx2) const {
    const int lastWayPoint = Count() - 1;
    const int end = std::min(std::max(idx1, idx2), lastWayPoint);
    float length = 0.0f;
    for (int i = std::min(idx1, idx2); i < end; ++i) {
        length += lengths[static_cast<size_t>(i)];
    }
    return idx2 < idx1 ? -length : length;
}

float DudePathFollowerPath::SignedDistance(DudePathFollowerPosition p1,
                                           DudePathFollowerPosition p2) const {
    // With lengths 2, 3, 4, p1 at 0.5 in segment 0 and p2 at 1 in segment 1, the rest is 2, the
    // segments up to p2's end sum to 5, and the result is 5 - 2 - 0.5 = 2.5. A p2 on the last way
    // point has no segment left, so its rest is 0.
    const float restOfP2Segment =
        p2.currentWayPointIdx >= Count() - 1
            ? 0.0f
            : lengths[static_cast<size_t>(p2.currentWayPointIdx)] - p2.distanceToCurrentWayPoint;
    return SignedLength(p1.currentWayPointIdx, p2.currentWayPointIdx + 1) - restOfP2Segment -
           p1.distanceToCurrentWayPoint;
}
