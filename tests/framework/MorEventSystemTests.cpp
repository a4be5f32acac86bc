/*
 * Checks that MorEventSystem finds the current stage::EventSystem and passes its on and off switch
 * through, and that it copes when there is none.
 */
#include "framework/MorEventSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorEventSystem;

class MorEventSystemTest : public EngineTest {};

TEST_F(MorEventSystemTest, WithoutADispatcherThereIsNothingToSwitch) {
    EXPECT_EQ(MorEventSystem::Current(), nullptr);
    EXPECT_FALSE(MorEventSystem::Enabled());
    // With no dispatcher the request is dropped, so Enabled stays false.
    MorEventSystem::SetEnabled(true);
    EXPECT_FALSE(MorEventSystem::Enabled());
}

TEST_F(MorEventSystemTest, SwitchesTheCurrentDispatcherOffAndOn) {
    auto& dispatcher = stage::Object::Create("EventSystem").AddComponent<stage::EventSystem>();
    EXPECT_EQ(MorEventSystem::Current(), &dispatcher);
    EXPECT_TRUE(MorEventSystem::Enabled());
    MorEventSystem::SetEnabled(false);
    EXPECT_FALSE(dispatcher.enabled());
    // A disabled dispatcher must remain the current one, or the call that switches it back on
    // would have nothing to reach.
    EXPECT_EQ(MorEventSystem::Current(), &dispatcher);
    EXPECT_FALSE(MorEventSystem::Enabled());
    MorEventSystem::SetEnabled(true);
    EXPECT_TRUE(dispatcher.enabled());
}

}  // namespace
