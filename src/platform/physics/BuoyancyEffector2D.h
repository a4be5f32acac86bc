#pragma once

#include "platform/core/Component.h"

namespace stage {

// Makes dynamic bodies float in the trigger colliders on its own object: a body in the volume is
// pushed up by the fluid's density times the area of it below the surface (against gravity, at
// the middle of its submerged part, so it rights itself), and slowed by the drags in proportion
// to how deep it is in. The surface is the horizontal line `surfaceLevel` above the object's
// origin, in the object's own space. Submersion is measured on each shape's bounding box.
class BuoyancyEffector2D : public Component {
public:
    float surfaceLevel() const { return surfaceLevel_; }
    void SetSurfaceLevel(float level) { surfaceLevel_ = level; }
    float density() const { return density_; }
    void SetDensity(float density) { density_ = density; }
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag) { linearDrag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    ~BuoyancyEffector2D() override;

private:
    float surfaceLevel_ = 0.0f;
    float density_ = 2.0f;
    float linearDrag_ = 1.0f;
    float angularDrag_ = 1.0f;
};

}  // namespace stage
