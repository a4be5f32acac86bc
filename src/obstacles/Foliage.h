#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/MeshRenderer.h"

// A plant whose top edge leans with a swinging point (a body on a spring or hinge, set up in the
// scene): a touch pushes the point away from whatever touched the plant.
class Foliage : public stage::Component {
public:
    static constexpr float MinShift = 0.005f;  // units; smaller swings leave the mesh as it is
    static constexpr float PushForce = 100.0f;

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    stage::Ref<stage::MeshRenderer> meshFilter;  // its corners 2 and 3 are the top edge
    stage::Ref<stage::Transform> refPoint;       // carries a 2D rigid body

    // Run-time state.
    std::vector<stage::Vector3> vertices;
    std::vector<stage::Vector3> verticesInit;
    float offset = 0.0f;  // the top edge's shift the mesh shows now
};
