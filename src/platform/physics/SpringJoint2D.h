#pragma once

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace stage {

// Pulls the rigid body on its object back to where it stood when it started, like a damped
// spring: every fixed step a force of -k x - c v, with x the body's offset from that point and v
// its velocity. k and c come from the spring's frequency and damping ratio for the body's mass,
// so a heavier body swings at the same pace. A plant's swing point leans when pushed and swings
// back upright.
class SpringJoint2D final : public Component {
public:
    float frequency = 2.0f;     // swings a second, above 0
    float dampingRatio = 0.3f;  // 0 swings for ever, 1 comes back without overshooting

    void Fields(FieldVisitor& fields) override;
    void Start() override;
    void FixedUpdate() override;

    Vector2 anchor() const { return anchor_; }

private:
    Vector2 anchor_;  // world point the body is pulled to
};

}  // namespace stage
