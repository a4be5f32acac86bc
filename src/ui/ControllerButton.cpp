/*
 * Keeps the held flag and the icon's size in step on pointer events; the scales are absolute, and
 * SetDown changes the flag without touching the icon.
 */
#include "ui/ControllerButton.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"

void ControllerButton::Fields(stage::FieldVisitor& f) {
    f("buttonIcon", buttonIcon);
}

void ControllerButton::OnPointerDown(const stage::PointerEvent&) {
    ScaleIcon(PressedScale);
    down_ = true;
}

void ControllerButton::OnPointerUp(const stage::PointerEvent&) {
    ScaleIcon(1.0f);
    down_ = false;
}

void ControllerButton::ScaleIcon(float scale) {
    if (buttonIcon) {
        buttonIcon->transform().SetLocalScale({scale, scale, scale});
    }
}
