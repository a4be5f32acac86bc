#pragma once

#include "platform/core/Component.h"

namespace stage {

// Advances the physics world once per fixed step, for scenes that have no level controller to do
// it (testbeds). Only one should be in a scene.
class PhysicsStepper : public Component {
public:
    void FixedUpdate() override;
};

}  // namespace stage
