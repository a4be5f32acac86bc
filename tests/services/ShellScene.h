#pragma once

#include "platform/audio/AudioComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "progression/ProgressionTypes.h"
#include "progression/ShellAssets.h"
#include "services/CustomSceneManager.h"
#include "services/ServicesTypes.h"
#include "services/SoundManager.h"
#include "support/EngineTest.h"

// Runs frames of the shell's scenes on the fixture assets, from a fresh save and a fresh run.
class ShellSceneTest : public EngineTest {
protected:
    // `fixture` as for ShellAssets: the empty name runs on the game's own assets.
    explicit ShellSceneTest(std::string_view fixture = "shell") : assets(fixture) {}

    void SetUp() override {
        EngineTest::SetUp();
        using namespace stage;  // the registrations are moving into the engine's namespace
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterAudioComponents();
        RegisterProgressionTypes();
        RegisterServicesTypes();
        CustomSceneManager::ForgetCurrentLevel();
        SoundManager::SetAdvertOnScreen({});
    }
    void TearDown() override {
        SoundManager::SetAdvertOnScreen({});
        CustomSceneManager::ForgetCurrentLevel();
        EngineTest::TearDown();
    }

    ShellAssets assets;
};
