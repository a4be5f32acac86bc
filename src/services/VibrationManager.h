#pragma once

#include "framework/StageSingleton.h"
#include "platform/device/Haptics.h"

// Short haptic pulses and the player's vibration setting ("vibration_on", on by default; setting
// it does not save). A pulse plays only when the setting is on and the device has haptic support;
// no device is taken to have it, so every pulse is silent until that is decided per platform.
class VibrationManager : public Morva::StageSingleton<VibrationManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};

    static bool VibrationOn();
    static void SetVibrationOn(bool on);

    static void TriggerLightImpact();
    static void TriggerMediumImpact();
    static void TriggerHeavyImpact();
    static void TriggerSelection();
    static void TriggerSuccess();

    bool hapticSupport() const { return hapticSupport_; }
    void SetHapticSupport(bool supported) { hapticSupport_ = supported; }

    void OnDisable() override;

protected:
    void OnAwake() override;

private:
    static void Trigger(stage::HapticPulse pulse);

    bool hapticSupport_ = false;
};
