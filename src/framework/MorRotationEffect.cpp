/*
 * Turns a curve value into an absolute z angle, replacing the rotation rather than adding to it.
 */
#include "framework/MorRotationEffect.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"

namespace Morva {

void MorRotationEffect::Fields(stage::FieldVisitor& fields) {
    MorEffect::Fields(fields);
    fields("startRotZ", startRotZ);
    fields("endRotZ", endRotZ);
}

void MorRotationEffect::UpdateEffect(float /*nt*/, float curveVal) {
    const float value = stage::Mathf::Clamp(curveVal, 0.0f, 1.0f);
    // With the defaults, 0.25 gives 90 degrees and 1.2 is held at 360; x and y become 0.
    transform().SetRotation(
        stage::Quaternion::Euler(0.0f, 0.0f, startRotZ + value * (endRotZ - startRotZ)));
}

}  // namespace Morva
