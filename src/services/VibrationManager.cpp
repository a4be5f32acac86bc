/*
 * Sends haptic pulses to the device through a single gate, Trigger, which the public pulse methods
 * share. The player's setting is stored in MorDataManager and can be used without a manager, but
 * playing needs a live one, which initialises the haptics on waking and releases them when
 * disabled.
 */
#include "services/VibrationManager.h"

#include <string>

#include "framework/MorDataManager.h"

namespace {
const std::string VibrationOnKey = "vibration_on";
}  // namespace

bool VibrationManager::VibrationOn() {
    return Morva::MorDataManager::GetBool(VibrationOnKey, true);
}

void VibrationManager::SetVibrationOn(bool on) {
    Morva::MorDataManager::SetBool(VibrationOnKey, on);
}

void VibrationManager::TriggerLightImpact() {
    Trigger(stage::HapticPulse::LightImpact);
}

void VibrationManager::TriggerMediumImpact() {
    Trigger(stage::HapticPulse::MediumImpact);
}

void VibrationManager::TriggerHeavyImpact() {
    Trigger(stage::HapticPulse::HeavyImpact);
}

void VibrationManager::TriggerSelection() {
    Trigger(stage::HapticPulse::Selection);
}

void VibrationManager::TriggerSuccess() {
    Trigger(stage::HapticPulse::Success);
}

void VibrationManager::OnAwake() {
    stage::Haptics::Current().Initialize();
    // Waking clears the flag, so SetHapticSupport(true) has an effect only when called after this.
    hapticSupport_ = false;
}

void VibrationManager::OnDisable() {
    // A second manager, which removes itself at once, must not release the first one's haptics.
    if (InstanceExists() && Instance() == this) {
        stage::Haptics::Current().Release();
    }
}

void VibrationManager::Trigger(stage::HapticPulse pulse) {
    VibrationManager* manager = Instance();
    // The setting is read at each pulse, so a change applies from the next one.
    if (manager == nullptr || !manager->hapticSupport_ || !VibrationOn()) {
        return;
    }
    stage::Haptics::Current().Play(pulse);
}
