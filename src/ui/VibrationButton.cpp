/*
 * Binds the vibration setting to a SettingButton. The button is not a field: Awake looks for it on
 * the component's own object.
 */
#include "ui/VibrationButton.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "services/VibrationManager.h"

VibrationButton::VibrationButton()
    : setting_(VibrationManager::VibrationOn, VibrationManager::SetVibrationOn) {}

void VibrationButton::Fields(stage::FieldVisitor& f) {
    f("buttonImage", buttonImage);
    f("activeSprite", activeSprite);
    f("inactiveSprite", inactiveSprite);
}

void VibrationButton::Awake() {
    // If the object has no Button, Wire receives null, logs an error and still shows the picture.
    // A press runs Flip directly, without passing through OnButtonClicked.
    setting_.Wire(*this, GetComponent<stage::Button>(), buttonImage.Get(), activeSprite,
                  inactiveSprite);
}

void VibrationButton::OnButtonClicked() {
    setting_.Flip();
}

void VibrationButton::UpdateState() {
    setting_.ShowSetting();
}
