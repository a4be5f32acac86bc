#pragma once

#include <string>
#include <vector>

#include "framework/FrameworkComponents.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/DeviceComponents.h"
#include "services/ShellScene.h"
#include "ui/UiTypes.h"

// Runs the game's own menu scenes and templates (the built assets) from a fresh save.
class MenuSceneTest : public ShellSceneTest {
protected:
    MenuSceneTest() : ShellSceneTest("") {}
    void SetUp() override {
        ShellSceneTest::SetUp();
        stage::ProjectSettings::LoadFromAssets();  // the build's links
        RegisterFrameworkComponents();
        stage::RegisterDeviceComponents();  // the main menu's promotion video
        RegisterUiTypes();
    }
    // The scene a press asked for: the one it loaded, or the one refused as not made yet (the
    // level scenes come with the levels).
    std::string AskedScene() {
        RunFrames(2);
        constexpr std::string_view Refused = "There is no scene '";
        for (auto error = assets.errors.rbegin(); error != assets.errors.rend(); ++error) {
            if (error->starts_with(Refused)) {
                const size_t start = Refused.size();
                return error->substr(start, error->find('\'', start) - start);
            }
        }
        return stage::SceneManager::ActiveSceneName();
    }
    static void Open(const std::string& scene) {
        ASSERT_TRUE(stage::SceneManager::LoadSceneNow(scene));
        RunFrames(1);
    }
};

// The first component of its kind in the scene.
template <typename T>
T& Find() {
    T* found = stage::World::FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
}
