/*
 * Rebuilds the line in each Update from the follower's currentIdx until the follower has
 * completed. Start must come first, as it finds the line and takes the way point count, which is
 * not refreshed later.
 */
#include "obstacles/PathRendererDynamic.h"

#include "obstacles/PathFollower.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

using stage::Vector3;

void PathRendererDynamic::Fields(stage::FieldVisitor& fields) {
    fields("pathFollower", pathFollower);
    if (!pathFollower) {
        throw stage::LoadError("pathFollower names no path follower");
    }
}

void PathRendererDynamic::Start() {
    object().SetActive(true);
    line = object().GetComponent<stage::LineRenderer>();
    if (line) {
        line->useWorldSpace = true;
    }
    wayPointCount = pathFollower ? static_cast<int>(pathFollower->wayPoints.size()) : 0;
}

void PathRendererDynamic::Update() {
    if (finished || !line || !pathFollower) {
        return;
    }
    const PathFollower& follower = *pathFollower;
    // Way points still ahead plus one for this object: with 5 points and currentIdx 2, k is 3 and
    // the line runs through points 4 and 3 to here.
    const int k = wayPointCount - follower.currentIdx;
    if (k < 1) {
        return;
    }
    line->SetPositionCount(k);
    for (int p = 0; p + 1 < k; ++p) {
        const int wayPoint = wayPointCount - 1 - p;
        line->SetPosition(p, Vector3(follower.wayPoints[static_cast<size_t>(wayPoint)]));
    }
    line->SetPosition(k - 1, transform().position());
    // Set after drawing, so the final position still gets into the line.
    finished = follower.completed;
}
