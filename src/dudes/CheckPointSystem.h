#pragma once

#include <vector>

#include "dudes/CheckPoint.h"
#include "platform/core/Ref.h"

// The level's checkpoints and the four that matter: start, end, current (where the rope is tied
// and the dudes wait) and target (the one the hook lies in). The level controller sets current and
// target.
class CheckPointSystem {
public:
    // Collects every checkpoint of the scene; the last of type Start and of type End become the
    // start and the end.
    void Init();
    // How many checkpoints a sending has completed towards (the progress bar).
    int GetArrivedCheckPointNumber() const;

    std::vector<stage::Ref<CheckPoint>> checkPoints;  // in the scene's search order
    stage::Ref<CheckPoint> checkPointStart;
    stage::Ref<CheckPoint> checkPointEnd;
    stage::Ref<CheckPoint> currentCheckPoint;
    stage::Ref<CheckPoint> targetCheckPoint;  // may be absent
};
