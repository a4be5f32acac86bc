#pragma once

#include "framework/MorEffect.h"

namespace Morva {

// Turns its object about the screen axis: the curve's value, clamped to 0..1, picks the angle
// between startRotZ and endRotZ. With the defaults and a rising curve, one full turn per cycle.
class MorRotationEffect final : public MorEffect {
public:
    void UpdateEffect(float nt, float curveVal) override;
    void Fields(stage::FieldVisitor& fields) override;

    float startRotZ = 0.0f;  // degrees at curve value 0
    float endRotZ = 360.0f;  // degrees at curve value 1
};

}  // namespace Morva
