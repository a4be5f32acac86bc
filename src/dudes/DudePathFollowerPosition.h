#pragma once

// Where a rider is along its ride path: on the segment that starts at way point
// `currentWayPointIdx`, `distanceToCurrentWayPoint` units past it.
struct DudePathFollowerPosition {
    float distanceToCurrentWayPoint = 0.0f;
    int currentWayPointIdx = 0;
};
