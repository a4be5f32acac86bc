#pragma once

#include <memory>
#include <vector>

#include "dudes/DudePathFollowerPosition.h"
#include "platform/core/math/Vector2.h"

// A ride along the rope, from its tied end to its last point: at least two way points, with the
// unit direction and the length of every segment worked out once. Riders share it by reference and
// keep theirs until they land, whatever the rope does meanwhile.
class DudePathFollowerPath {
public:
    // Segments shorter than this have no direction.
    static constexpr float MinSegmentLength = 0.00001f;

    explicit DudePathFollowerPath(std::vector<stage::Vector2> points);

    // The point `pos.distanceToCurrentWayPoint` along segment `pos.currentWayPointIdx`; only for
    // an index below the last way point.
    stage::Vector2 GetPos(DudePathFollowerPosition pos) const;
    // The summed lengths of the segments from the lower index up to the higher one (at most up to
    // the last segment), negative when idx2 lies before idx1.
    float SignedLength(int idx1, int idx2) const;
    // How far p2 lies ahead of p1 along the path; negative when it lies behind.
    float SignedDistance(DudePathFollowerPosition p1, DudePathFollowerPosition p2) const;

    // Moves the last way point and nothing else: the last segment keeps the direction and length
    // it was built with. The sender ends rides at deck height this way.
    void SetLastWayPoint(stage::Vector2 point) { wayPoints.back() = point; }

    int Count() const { return static_cast<int>(wayPoints.size()); }

    std::vector<stage::Vector2> wayPoints;
    std::vector<stage::Vector2> directions;  // per segment
    std::vector<float> lengths;              // per segment
};
