/*
 * Reads a rotator's authored fields and refuses, with a LoadError, values that would spoil the
 * rotation.
 */
#include "obstacles/Rotator.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void Rotator::Fields(stage::FieldVisitor& fields) {
    fields("speed", speed);
    fields("reverse", reverse);
    fields("periodic", periodic);
    fields("periodMaxRadius", periodMaxRadius);
    fields("periodDuration", periodDuration);
    fields("periodAngleOffset", periodAngleOffset);
    fields("easeFunction", easeFunction);
    if (!std::isfinite(speed) || !std::isfinite(periodMaxRadius) ||
        !std::isfinite(periodAngleOffset)) {
        throw stage::LoadError("speed, periodMaxRadius and periodAngleOffset must be numbers");
    }
    // Written as a negated comparison so that NaN fails too. The duration is divided by only when
    // swinging, so a steady rotator is not held to this.
    if (periodic && (!(periodDuration > 0.0f) || !std::isfinite(periodDuration))) {
        throw stage::LoadError("periodDuration must be a number above 0");
    }
    if (!Morva::MorEasing::GetEasingFunction(easeFunction)) {
        throw stage::LoadError("easeFunction is not an easing curve");
    }
}
