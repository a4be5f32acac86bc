/*
 * Plays the pulses on the fallback used when no haptics are installed, and compares the log with
 * one line per pulse.
 */
#include "platform/device/Haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using stage::HapticPulse;
using stage::Haptics;

TEST(HapticsTest, DesktopHasNoHapticsAndLogsEachPulse) {
    // Comes before Current, so that an implementation installed earlier is not the one tested.
    Haptics::Install(nullptr);
    Haptics& haptics = Haptics::Current();
    LogCapture log;
    haptics.Initialize();
    EXPECT_FALSE(haptics.IsSupported());
    for (HapticPulse pulse :
         {HapticPulse::Selection, HapticPulse::Success, HapticPulse::LightImpact,
          HapticPulse::MediumImpact, HapticPulse::HeavyImpact}) {
        haptics.Play(pulse);
    }
    haptics.Release();
    const std::string tail = " (no haptics on this device)";
    // The whole log is compared in order, so a line written by Initialize or Release would also
    // fail the test.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "info: Haptic pulse: selection" + tail,
                             "info: Haptic pulse: success" + tail,
                             "info: Haptic pulse: light impact" + tail,
                             "info: Haptic pulse: medium impact" + tail,
                             "info: Haptic pulse: heavy impact" + tail,
                         }));
}

}  // namespace
