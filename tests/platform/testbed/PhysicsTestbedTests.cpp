/*
 * Loads the physics testbed scene from the project's assets and runs it to check that bodies
 * entering the pool are counted and shown. The settings and the component types have to be in
 * place before the scene loads. The log and physics settings are shared by the whole program, so
 * TearDown sets them again for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/TextMesh.h"
#include "platform/testbed/TestbedComponents.h"
#include "platform/testbed/TriggerCounter.h"
#include "support/EngineTest.h"

namespace {

class PhysicsTestbedTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Log::SetQuiet(true);  // the counter logs every splash
    }
    void TearDown() override {
        stage::Log::SetQuiet(false);
        EngineTest::TearDown();
        stage::Physics2D::ApplySettings(nlohmann::json::object());
    }
};

// The testbed as the program opens it: the bodies drop into the pool and its counter says so.
TEST_F(PhysicsTestbedTest, BodiesFallIntoThePoolAndTheCounterShowsIt) {
    stage::Application::LocateAssets(nullptr);
    ASSERT_TRUE(stage::ProjectSettings::LoadFromAssets());
    stage::RegisterPhysicsComponents();
    stage::RegisterRenderComponents();
    stage::RegisterTestbedComponents();
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("testbeds/physics"));
    const auto* counter = stage::FindObjectOfType<stage::TriggerCounter>();
    ASSERT_NE(counter, nullptr);
    const stage::TextMesh* display = nullptr;
    // The scene may hold several texts, so the display is picked by its object's name.
    for (const stage::TextMesh* text : stage::FindObjectsOfType<stage::TextMesh>()) {
        if (text->object().name() == "Splash Counter") {
            display = text;
        }
    }
    ASSERT_NE(display, nullptr);
    RunFrames(1);
    EXPECT_EQ(display->text, "Splashes: 0");

    RunFrames(150);
    // A lower bound, as bodies may enter more than once. Exits can't exceed entries, since a body
    // must enter before it leaves.
    EXPECT_GE(counter->entries(), 4);
    EXPECT_LE(counter->exits(), counter->entries());
    EXPECT_EQ(display->text, "Splashes: " + std::to_string(counter->entries()));
}

}  // namespace
