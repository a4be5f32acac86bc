#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Camera.h"

// Background pieces that slide against the camera's sideways moves: a strength between -1 and 0
// makes them follow the camera partly, so they look farther away.
class ParallaxLayer : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    float strength = 0.0f;
    std::vector<stage::Ref<stage::Transform>> transforms;

    // Run-time state, taken when the layer starts.
    std::vector<stage::Vector3> positions;
    stage::Ref<stage::Camera> cam;
};
