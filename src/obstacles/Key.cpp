/*
 * Shows whether a key is active, by its colour and by a spin that winds back when it is let go.
 * SetSelected sets the state and the colour at once; Update does the turning frame by frame.
 */
#include "obstacles/Key.h"

#include <cmath>

#include "dudes/CheckPoint.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Key::Fields(stage::FieldVisitor& f) {
    f("checkPoint", checkPoint);
    f("keySpriteRenderer", keySpriteRenderer);
    f("selectedColor", selectedColor);
    f("unSelectedColor", unSelectedColor);
}

void Key::Awake() {
    if (!checkPoint) {
        stage::Log::Error("PLEASE ASSIGN A CHECKPOINT TO THE KEY");
    }
    if (keySpriteRenderer) {
        // Must be taken before the first spin, as it is the pose the key returns to.
        restRotation = keySpriteRenderer->transform().localRotation();
    }
    SetSelected(false);
}

// An active key spins about its horizontal axis; a key let go turns back to rest at the same rate.
void Key::Update() {
    if (!keySpriteRenderer) {
        return;
    }
    stage::Transform& sprite = keySpriteRenderer->transform();
    const float degrees = SpinSpeed * stage::Time::deltaTime();
    if (selected) {
        // The stored value starts as NaN, which equals nothing, so the first spin is always worked
        // out. At 0.02 seconds a frame the turn is 6 degrees.
        if (degrees != spinDegrees) {
            spinDegrees = degrees;
            spin = stage::Quaternion::Euler({-degrees, 0.0f, 0.0f});
        }
        sprite.SetLocalRotation(sprite.localRotation() * spin);
        return;
    }
    const stage::Quaternion turned =
        stage::Quaternion::RotateTowards(sprite.localRotation(), restRotation, degrees);
    // A dot product near 1 or -1 means the same orientation, since a quaternion and its negative
    // are one rotation. Snapping then leaves no rounding error behind.
    const bool atRest = 1.0f - std::fabs(stage::Quaternion::Dot(turned, restRotation)) <
                        stage::Quaternion::kEpsilon;
    sprite.SetLocalRotation(atRest ? restRotation : turned);
}

void Key::SetSelected(bool value) {
    selected = value;
    if (keySpriteRenderer) {
        keySpriteRenderer->color = selected ? selectedColor : unSelectedColor;
    }
}
