/*
 * Checks which pulses get from the vibration manager to the installed haptics. A recorder stands
 * in for the device and appends to the fixture's list, so an empty list means the manager held the
 * pulses back. Two conditions gate them: the manager's own haptic support flag and the player's
 * vibration setting.
 */
#include "services/VibrationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/ShellScene.h"

namespace {

// Haptics that record what they are asked for.
class RecordingHaptics : public stage::Haptics {
public:
    explicit RecordingHaptics(std::vector<stage::HapticPulse>& played) : played_(played) {}
    void Initialize() override {}
    void Release() override {}
    bool IsSupported() const override { return true; }
    void Play(stage::HapticPulse pulse) override { played_.push_back(pulse); }

private:
    // Refers to the fixture's list, so the recorder must be gone before the fixture is.
    std::vector<stage::HapticPulse>& played_;
};

class VibrationManagerTest : public ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        stage::Haptics::Install(std::make_unique<RecordingHaptics>(played));
    }
    void TearDown() override {
        // The engine is reset while the recorder is still installed; only then is it taken out,
        // before the list it writes to is destroyed.
        ShellSceneTest::TearDown();
        stage::Haptics::Install(nullptr);
    }
    static void TriggerEveryPulse() {
        VibrationManager::TriggerLightImpact();
        VibrationManager::TriggerMediumImpact();
        VibrationManager::TriggerHeavyImpact();
        VibrationManager::TriggerSelection();
        VibrationManager::TriggerSuccess();
    }

    std::vector<stage::HapticPulse> played;
};

TEST_F(VibrationManagerTest, SilentWithoutHapticSupportWhateverTheSetting) {
    ASSERT_NE(VibrationManager::Instance(), nullptr);
    // The recorder reports support, yet the manager's flag is false here: the two are separate.
    EXPECT_FALSE(VibrationManager::Instance()->hapticSupport());
    TriggerEveryPulse();
    EXPECT_TRUE(played.empty());
}

TEST_F(VibrationManagerTest, WithSupportPulsesFollowTheSetting) {
    // Set by hand, because without it the manager drops every pulse, as the test above shows.
    VibrationManager::Instance()->SetHapticSupport(true);
    TriggerEveryPulse();
    using P = stage::HapticPulse;
    EXPECT_EQ(played, (std::vector<P>{P::LightImpact, P::MediumImpact, P::HeavyImpact, P::Selection,
                                      P::Success}));
    // Emptied so that the last check sees only pulses asked for after the setting changed.
    played.clear();
    VibrationManager::SetVibrationOn(false);
    TriggerEveryPulse();
    EXPECT_TRUE(played.empty());
}

}  // namespace
