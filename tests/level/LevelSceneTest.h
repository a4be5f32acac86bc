#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Registration.h"
#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "framework/MorDataManager.h"
#include "level/LevelController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "rope/Player.h"
#include "services/CustomSceneManager.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

// A fixture level from tests/fixtures/level, played with the built game's templates and fed
// with the mouse as a player's finger would be.
//
// ThreeDecks: a start with 3 dudes at (-4, 4) (hook at (0.3, 4.6)), a middle checkpoint at
// (-1.5, -4) needing 2 and an end at (-4, -12) needing 2, no shapes, and a dynamic crate.
class LevelSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
        stage::Resources::ClearCache();
        stage::ProjectSettings::LoadFromAssets();
        static const bool registered = (RegisterAllTypes(), true);
        (void)registered;
        stage::InstallInput();
        stage::Input::Reset();
        stage::Random::InitState(7);
        stage::Log::SetQuiet(true);
        Morva::MorDataManager::Unload();
        CustomSceneManager::ForgetCurrentLevel();
    }
    void TearDown() override {
        stage::Input::Reset();
        EngineTest::TearDown();
        Morva::MorDataManager::Unload();
        stage::Log::SetQuiet(false);
    }

    // Loads the fixture as level number `order` and runs its first frame.
    LevelController& LoadLevel(const std::string& name, int order = 1) {
        CustomSceneManager::CurrentLevelData()->order = order;
        const auto loaded = stage::SceneLoader::LoadFile(std::string(SKYROPE_FIXTURE_DIR) +
                                                         "/level/" + name + ".json");
        EXPECT_TRUE(loaded.has_value()) << name;
        RunFrames(1);
        level = stage::FindObjectOfType<LevelController>();
        EXPECT_NE(level, nullptr);
        return *level;
    }

    // Takes the first dude out of the level, as a hazard would.
    static void KillADude(DudeController& dudes) {
        DudeNode* first = dudes.dudes.First();
        stage::Destroy(first->value->object());
        dudes.dudes.Remove(first);
    }

    CheckPoint& Deck(int index) const {
        return *level->checkPoints().checkPoints.at(static_cast<size_t>(index));
    }
    stage::Vector2 Hook() const { return level->playerNow()->HookPosition(); }
    RopeState RopeStateNow() const { return level->levelStateNow().ropeStateMachine.currentState; }
    int LivingDudes() const { return level->dudes()->dudes.Count(); }

    // The pointer over a world point, pressed or not, for the next frame.
    static void Finger(stage::Vector2 world, bool down) {
        const stage::Vector3 screen =
            stage::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        stage::Input::FeedMousePosition({screen.x, screen.y});
        stage::Input::FeedMouseButton(0, down);
    }
    // Drags from the hook to `to` in steps of 0.2 units, one frame each, and lets go.
    void DragHookTo(stage::Vector2 to) {
        const stage::Vector2 from = Hook();
        const int steps = static_cast<int>((to - from).magnitude() / 0.2f) + 1;
        for (int i = 0; i <= steps; ++i) {
            Finger(stage::Vector2::Lerp(from, to, static_cast<float>(i) / steps), true);
            RunFrames(1);
        }
        Finger(to, false);
        RunFrames(1);
    }
    // Holds a press on the current deck's anchor, away from the hook, for `frames` frames.
    void HoldToSend(int frames) {
        const stage::Vector2 away = level->checkPoints().currentCheckPoint->RopeAnchorPos();
        for (int i = 0; i < frames; ++i) {
            Finger(away, true);
            RunFrames(1);
        }
        Finger(away, false);
        RunFrames(1);
    }
    // Hooks the rope into the middle of checkpoint `index`'s touch area and sends every dude.
    void SendTo(int index) {
        DragHookTo(Deck(index).touchAreaCollider->bounds().center());
        HoldToSend(150);
    }

    TempDataFolder dataFolder;
    LevelController* level = nullptr;
};
