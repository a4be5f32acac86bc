#pragma once

#include "platform/core/Component.h"

// A hazard that a toggle button switches on and off.
class ToggleObstacle : public stage::Component {
public:
    virtual void ActivateObstacle() = 0;
    virtual void DeactivateObstacle() = 0;
};
