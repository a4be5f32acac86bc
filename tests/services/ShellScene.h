#pragma once

#include "platform/audio/AudioComponents.h"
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
    void SetUp() override {
        EngineTest::SetUp();
        using namespace stage;  // the UI registration is moving into the engine's namespace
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
