/*
 * Holds the one haptics object that the program uses and swaps it on request. Current and Install
 * share it through Installed, so there is always an object to call.
 */
#include "platform/device/Haptics.h"

#include <string>

#include "platform/core/Log.h"

namespace stage {
namespace {

class DesktopHaptics final : public Haptics {
public:
    void Initialize() override {}
    void Release() override {}
    bool IsSupported() const override { return false; }
    void Play(HapticPulse pulse) override {
        Log::Info(std::string("Haptic pulse: ") + PulseName(pulse) +
                  " (no haptics on this device)");
    }
};

// Built on first use, so it does not depend on the order in which static objects are set up.
std::unique_ptr<Haptics>& Installed() {
    static std::unique_ptr<Haptics> haptics = std::make_unique<DesktopHaptics>();
    return haptics;
}

}  // namespace

Haptics& Haptics::Current() {
    return *Installed();
}

void Haptics::Install(std::unique_ptr<Haptics> haptics) {
    // Destroys the previous object, so references obtained from Current earlier must not be kept.
    Installed() = haptics ? std::move(haptics) : std::make_unique<DesktopHaptics>();
}

const char* Haptics::PulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return "selection";
        case HapticPulse::Success:
            return "success";
        case HapticPulse::LightImpact:
            return "light impact";
        case HapticPulse::MediumImpact:
            return "medium impact";
        case HapticPulse::HeavyImpact:
            return "heavy impact";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace stage
