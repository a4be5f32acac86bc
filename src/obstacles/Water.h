#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

// The box a water surface is authored with: {"center": [x, y], "size": [w, h]}.
struct WaterBounds {
    stage::Vector2 center;
    stage::Vector2 size{1.0f, 1.0f};
};

template <>
struct stage::FieldCodec<WaterBounds> {
    static void Read(const nlohmann::json& v, WaterBounds& out, LoadContext& context);
};

// A water surface: on creation it fits its reflection camera, its mirrored reflection quad, its
// volume and the buoyancy in that volume to its bounds.
class Water : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    WaterBounds bounds;
    stage::Ref<stage::Camera> reflectionCamera;
    stage::Ref<stage::Transform> reflectionQuad;
    stage::Ref<stage::BoxCollider2D> boxCollider2D;
    stage::Ref<stage::BuoyancyEffector2D> buoyancyEffector2D;
    stage::Ref<stage::MeshRenderer> meshRenderer;
};
