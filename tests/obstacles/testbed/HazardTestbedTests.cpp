#include <string>

#include "dudes/DudeDetachablePart.h"
#include "dudes/DudeWorld.h"
#include "obstacles/Laser.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {

class HazardTestbedTest : public DudeWorld, public ::testing::WithParamInterface<std::string> {
protected:
    // A dead body tumbles on its own or hangs on a killer or an arrow, never on a dude.
    static bool SomeDudeDied() {
        for (const DudeDetachablePart* part : stage::FindObjectsOfType<DudeDetachablePart>()) {
            const stage::Object* holder = part->object().parentObject();
            if (holder == nullptr || holder->GetComponent<Dude>() == nullptr) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

// Each testbed, as shipped, kills riders by itself within four seconds, with nothing logged.
TEST_P(HazardTestbedTest, RidersDieWithoutAnyoneAtTheControls) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("testbeds/" + GetParam()));
    bool died = false;
    for (int frame = 0; frame < 200 && !died; ++frame) {
        RunFrames(1);
        died = SomeDudeDied();
    }
    EXPECT_TRUE(died);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Testbeds, HazardTestbedTest,
                         ::testing::Values("killers", "arrows", "lasers", "toggles"));

TEST_F(HazardTestbedTest, InTheTogglesTestbedTheFirstRiderSwitchesTheLaserOff) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("testbeds/toggles"));
    RunFrames(1);
    const Laser& laser = *stage::FindObjectOfType<Laser>();
    EXPECT_TRUE(laser.Active());
    for (int frame = 0; frame < 100 && laser.Active(); ++frame) {
        RunFrames(1);
    }
    EXPECT_FALSE(laser.Active());
}
