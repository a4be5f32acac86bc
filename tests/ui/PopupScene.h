#pragma once

#include <memory>
#include <string>

#include "framework/FrameworkComponents.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/services/ScriptedAdsProvider.h"
#include "platform/ui/UiComponents.h"
#include "progression/ProgressionTypes.h"
#include "progression/ShellAssets.h"
#include "services/CustomSceneManager.h"
#include "services/MaxSDKManager.h"
#include "services/ServiceProviders.h"
#include "services/ServicesTypes.h"
#include "support/EngineTest.h"
#include "ui/LevelPopupTypes.h"

// Opens the game's own popup templates in a level-like scene (a main camera at the origin) on a
// fresh save, as the level would.
class PopupSceneTest : public EngineTest {
protected:
    PopupSceneTest() : assets("") {}

    void SetUp() override {
        EngineTest::SetUp();
        stage::Application::SetAssetsPath(std::string(SKYROPE_SOURCE_DIR) + "/assets");
        stage::Resources::ClearCache();
        stage::ProjectSettings::LoadFromAssets();  // the build's store identifier
        stage::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterProgressionTypes();
        RegisterServicesTypes();
        RegisterLevelPopupTypes();
        CustomSceneManager::ForgetCurrentLevel();
        camera = &stage::Object::Create("Main Camera").AddComponent<stage::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    }
    void TearDown() override {
        ServiceProviders::ResetFactories();
        CustomSceneManager::ForgetCurrentLevel();
        EngineTest::TearDown();
    }

    // The current level's number, as the scene flow would have remembered it.
    static void PlayLevel(int levelNo) { CustomSceneManager::CurrentLevelData()->order = levelNo; }

    template <typename T>
    T& Open(const char* templateName) {
        stage::Object* popup = stage::Template(templateName).Instantiate();
        EXPECT_NE(popup, nullptr) << templateName;
        T* component = popup->GetComponent<T>();
        EXPECT_NE(component, nullptr) << templateName;
        return *component;
    }

    // A scripted ads network whose rewarded video is loaded and, when shown, watched or closed
    // early. Ads are made
    // afresh for each test.
    void VideoReady(bool watched) {
        stage::AdsScript script;
        script.rewarded.watched = watched;
        stage::ProjectSettings::Apply({{"build", {{"AndRewardedId", "2222222222222222"}}}});
        ServiceProviders::SetAdsFactory([script](MorEditorAdsManager&) {
            return std::make_unique<stage::ScriptedAdsProvider>(script);
        });
        MaxSDKManager* ads = MaxSDKManager::Instance();
        RunFrames(1, 0.0f);
        for (int i = 0; i < 20 && !ads->IsRewardedReady(); ++i) {
            RunFrames(1, 0.1f);
        }
        ASSERT_TRUE(ads->IsRewardedReady());
    }

    static bool Shown(const stage::Component* c) {
        return c != nullptr && c->object().activeInHierarchy();
    }

    ShellAssets assets;
    stage::Camera* camera = nullptr;
};
