/*
 * Fills the checkpoint list from the scene, noting the start and end on the way, and later counts
 * progress from each checkpoint's playerArrived flag.
 */
#include "dudes/CheckPointSystem.h"

#include "platform/core/World.h"

void CheckPointSystem::Init() {
    checkPoints.clear();
    for (CheckPoint* checkPoint : stage::FindObjectsOfType<CheckPoint>()) {
        checkPoints.emplace_back(checkPoint);
        if (checkPoint->type == CheckPoint::Type::Start) {
            checkPointStart = checkPoint;
        } else if (checkPoint->type == CheckPoint::Type::End) {
            checkPointEnd = checkPoint;
        }
    }
}

int CheckPointSystem::GetArrivedCheckPointNumber() const {
    int arrived = 0;
    for (const auto& checkPoint : checkPoints) {
        // The reference is tested first, so an empty one is passed over.
        if (checkPoint && checkPoint->playerArrived) {
            ++arrived;
        }
    }
    return arrived;
}
