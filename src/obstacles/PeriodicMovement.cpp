/*
 * Checks the authored motion values, then turns them into the two world positions startPos and
 * endPos that bound the movement. Both are fixed in Awake from where the object stands at that
 * moment.
 */
#include "obstacles/PeriodicMovement.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"

using stage::Vector2;
using stage::Vector3;

void PeriodicMovement::Fields(stage::FieldVisitor& fields) {
    fields("angle", angle);
    fields("magnitude", magnitude);
    fields("offset", offset);
    fields("periodDuration", periodDuration);
    fields("easeFunction", easeFunction);
    fields("reverse", reverse);
    // A period of zero would fold the timer by dividing by it: positions that are no number.
    if (!(periodDuration > 0.0f) || !std::isfinite(periodDuration)) {
        throw stage::LoadError("periodDuration must be a number above 0");
    }
    if (!std::isfinite(angle) || !std::isfinite(magnitude) || !std::isfinite(offset)) {
        throw stage::LoadError("angle, magnitude and offset must be numbers");
    }
    // An unknown curve is refused at load, so that it can't first show up during movement.
    if (!Morva::MorEasing::GetEasingFunction(easeFunction)) {
        throw stage::LoadError("easeFunction is not an easing curve");
    }
}

void PeriodicMovement::Awake() {
    const stage::Transform& own = transform();
    const Vector3 along = stage::Quaternion::Euler(0.0f, 0.0f, angle) * Vector3::up();
    // The object's own rotation is applied on top of angle, so a turned object moves along a
    // turned line.
    const Vector2 d = (own.rotation() * along).xy();
    const Vector2 p = own.position().xy();
    // The ends lie 2 * magnitude apart, with the middle shifted by offset: magnitude 3 and offset
    // 1 give -2 and +4 along d.
    startPos = p - d * (magnitude - offset);
    endPos = p + d * (magnitude + offset);
}
