#pragma once

#include <memory>

namespace stage {

enum class HapticPulse { Selection, Success, LightImpact, MediumImpact, HeavyImpact };

// The device's haptic engine: short pulses of a few kinds, never a plain vibration. The installed
// one starts as the desktop stand-in, which has no haptics: it reports no support and logs each
// pulse it is asked for at info level.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void Initialize() = 0;  // before the first pulse
    virtual void Release() = 0;     // when pulses are no longer wanted
    virtual bool IsSupported() const = 0;
    virtual void Play(HapticPulse pulse) = 0;

    static Haptics& Current();
    // Null installs the desktop stand-in again.
    static void Install(std::unique_ptr<Haptics> haptics);

    static const char* PulseName(HapticPulse pulse);  // "light impact"
};

}  // namespace stage
