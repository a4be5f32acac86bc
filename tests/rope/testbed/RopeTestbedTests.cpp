#include "rope/testbed/RopeTestbed.h"

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/ProjectSettings.h"
#include "platform/render/RenderComponents.h"
#include "platform/testbed/TestbedComponents.h"
#include "rope/RopeWorldTest.h"

namespace {

class RopeTestbedTests : public RopeWorldTest {};

// The testbed scene as shipped: its scripted drag takes the hook under the rock and up into the
// send area, wrapping the rock's two lower corners, with nothing logged on the way.
TEST_F(RopeTestbedTests, TheScriptedDragWrapsTheRockAndEndsInTheSendArea) {
    stage::Application::SetAssetsPath(SKYROPE_SOURCE_DIR "/assets");
    ASSERT_TRUE(stage::ProjectSettings::LoadFromAssets());
    stage::RegisterRenderComponents();
    stage::RegisterTestbedComponents();
    ASSERT_TRUE(
        stage::SceneLoader::LoadFile(SKYROPE_SOURCE_DIR "/assets/scenes/testbeds/rope.json"));
    RunFrames(40);

    const Player& player = *stage::World::FindObjectOfType<Player>();
    EXPECT_NEAR(player.HookPosition().x, 1.8f, 1e-4f);
    EXPECT_NEAR(player.HookPosition().y, 3.4f, 1e-4f);
    EXPECT_EQ(player.rope()->ropeData()->NodeCount(), 2);
    EXPECT_EQ(player.GetComponent<stage::SpriteRenderer>()->sprite.path(), "sprites/hook_send.svg");
    EXPECT_EQ(player.rope()->PathLength(), 4);
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
