#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/render/AnimationCurve.h"

namespace Morva {

// A looping display effect on an authored object: from its first frame, every frame it hands the
// kind of effect the fraction of the current cycle and the curve's value there. It stops for good
// once the component is disabled or destroyed.
class MorEffect : public stage::Component {
public:
    virtual void UpdateEffect(float nt, float curveVal) = 0;

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;

    stage::AnimationCurve animationCurve;  // one cycle's shape, by normalized time
    float cycleDuration = 1.0f;            // seconds

private:
    stage::Sequence Cycle();
};

}  // namespace Morva
