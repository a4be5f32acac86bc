/*
 * Lets tests load the game's real templates and build checkpoints, dudes and ropes in code. SetUp
 * changes process-wide state, namely the asset path, resource cache, save store, random seed and
 * log; TearDown puts the path back and empties the store and the cache. MakeRiders goes through
 * MakeDudes, which places a deck and has the controller fill it, and then moves each dude to its
 * own place. MakeRope creates a rope and a hook and leaves the path itself to SetRopePath.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "dudes/DudeComponents.h"
#include "dudes/DudeController.h"
#include "framework/MorDataManager.h"
#include "obstacles/ObstacleComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "progression/ProgressionTypes.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "rope/RopeComponents.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

// A level-like world on the game's own built assets (templates, skins, layers), with a fresh save
// store in a temporary data folder, a fixed seed and the errors logged meanwhile. The checkpoint
// template carries a lock, so the obstacle components are registered too.
class DudeWorld : public EngineTest {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        // Read before LocateAssets changes it, so that TearDown can put the old path back.
        previousAssets = stage::Application::AssetsPath();
        stage::Application::LocateAssets(nullptr);
        // Resources cached by an earlier test may come from another asset folder.
        stage::Resources::ClearCache();
        stage::ProjectSettings::LoadFromAssets();
        // Drops tables left by an earlier test, so the next read of the store loads from this
        // test's folder.
        Morva::MorDataManager::Unload();
        stage::RegisterPhysicsComponents();
        stage::RegisterRenderComponents();
        stage::RegisterAudioComponents();
        RegisterProgressionTypes();
        RegisterRopeComponents();
        RegisterDudeComponents();
        RegisterObstacleComponents();
        stage::Random::InitState(7);
        stage::Log::SetQuiet(true);
        // The callback captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        listener = stage::Log::AddListener([this](stage::LogLevel level, std::string_view text) {
            if (level == stage::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        // The listener is still registered here, so errors logged while the base class tears down
        // are collected too.
        EngineTest::TearDown();
        stage::Log::RemoveListener(listener);
        stage::Log::SetQuiet(false);
        Morva::MorDataManager::Unload();
        stage::Application::SetAssetsPath(previousAssets);
        stage::Resources::ClearCache();
    }

    // A checkpoint from the game's template, awake, at `position`.
    CheckPoint& PlaceCheckPoint(stage::Vector2 position,
                                CheckPoint::Type type = CheckPoint::Type::CheckPoint,
                                int arrivedDudeNumber = 0) {
        // The doubled braces matter: nlohmann::json turns a list of pairs that each start with a
        // string into an object, and the extra pair around it makes an array of one object. The
        // position starts with a number and so stays an array.
        const nlohmann::json document = {{"objects",
                                          {{{"template", "templates/CheckPoint"},
                                            {"position", {position.x, position.y}},
                                            {"components",
                                             {{{"type", "CheckPoint"},
                                               {"checkPointType", static_cast<int>(type)},
                                               {"arrivedDudeNumber", arrivedDudeNumber}}}}}}}};
        const auto roots = stage::SceneLoader::Load(document, "test checkpoint");
        if (!roots) {
            ADD_FAILURE() << "the checkpoint template did not load: "
                          << (errors.empty() ? "" : errors.back());
            // The function returns a reference and has no checkpoint to return here; ADD_FAILURE
            // alone would let it run on.
            std::abort();
        }
        return *roots->front()->GetComponent<CheckPoint>();
    }

    static DudeController& MakeDudeController() {
        auto& controller = stage::Object::Create("Dude Controller").AddComponent<DudeController>();
        controller.dudeTemplate = stage::Template("templates/Dude");
        controller.dudeMask = stage::LayerMask::GetMask({"Dude"});
        return controller;
    }

    // `count` dudes waiting on a deck far away.
    std::vector<Dude*> MakeDudes(DudeController& controller, int count) {
        CheckPoint& deck = PlaceCheckPoint({-40.0f, 0.0f}, CheckPoint::Type::Start);
        // The deck has to exist first, as the controller is handed it together with the number of
        // dudes.
        controller.ResetAndCreateDudes(count, deck, true);
        return DudesInOrder(controller);
    }
    static void Ride(Dude& dude, stage::Vector2 at) {
        dude.view->SetModeSlide();
        // Set after the mode switch, so `at` is where the dude ends up whatever the switch does to
        // its transform.
        dude.transform().SetPosition(stage::Vector3(at));
    }
    // Dudes riding at `places`, as hazards meet them on the rope.
    std::vector<Dude*> MakeRiders(DudeController& controller,
                                  const std::vector<stage::Vector2>& places) {
        std::vector<Dude*> dudes = MakeDudes(controller, static_cast<int>(places.size()));
        for (size_t i = 0; i < dudes.size(); ++i) {
            Ride(*dudes[i], places[i]);
        }
        return dudes;
    }

    // A rope whose recorded path is exactly `path`: the ends are its anchor and hook, the points
    // between are wrapped corners without an offset.
    static Player& MakeRope(const std::vector<stage::Vector2>& path) {
        Rope& rope = stage::Object::Create("Rope").AddComponent<Rope>();
        Player& player = stage::Object::Create("Hook").AddComponent<Player>();
        player.SetRope(&rope);
        SetRopePath(rope, path);
        return player;
    }
    // Needs at least two points, since the first and last are taken as the ends. A path of A, B,
    // C, D gives the corners B and C with ids 0 and 1; a path of two points gives no corners and
    // adds no node.
    static void SetRopePath(Rope& rope, const std::vector<stage::Vector2>& path) {
        const std::vector<stage::Vector2> corners(path.begin() + 1, path.end() - 1);
        const std::vector<stage::Vector2> normals(corners.size(), stage::Vector2::zero());
        NodeList nodes;
        nodes.AddPolygon(corners, normals);
        rope.SetNodeList(nodes);
        rope.SetupRope(path.front(), path.back());
        // Ids count from 0 in the order the corners went into AddPolygon, the only polygon in this
        // new list.
        for (int id = 0; id < static_cast<int>(corners.size()); ++id) {
            rope.ropeData()->AddNode(id);
        }
        rope.UpdateLineRenderer(path.back(), path.back());
    }

    // Walks the controller's linked list from its first node, so index 0 is the head. The result
    // is a snapshot of raw pointers and does not follow later changes to the list.
    static std::vector<Dude*> DudesInOrder(const DudeController& controller) {
        std::vector<Dude*> dudes;
        for (DudeNode* node = controller.dudes.First(); node != nullptr; node = node->Next()) {
            dudes.push_back(node->value.Get());
        }
        return dudes;
    }
    static stage::Vector2 PositionOf(const stage::Component& component) {
        return component.transform().position().xy();
    }

    // Error texts in the order they were logged; PlaceCheckPoint quotes the last one when its
    // template does not load.
    std::vector<std::string> errors;

private:
    // As a member it is built before SetUp and destroyed after TearDown, so the folder outlives
    // both Unload calls.
    TempDataFolder data;
    std::string previousAssets;
    int listener = 0;
};

// Copies both arguments first, so each is evaluated once although x and y are compared separately.
// The do-while makes it a single statement that needs its semicolon, also under an if without
// braces.
#define EXPECT_VEC2_NEAR(expected, actual, tolerance)          \
    do {                                                       \
        const stage::Vector2 e_ = (expected);                  \
        const stage::Vector2 a_ = (actual);                    \
        EXPECT_NEAR(e_.x, a_.x, tolerance) << "x of " #actual; \
        EXPECT_NEAR(e_.y, a_.y, tolerance) << "y of " #actual; \
    } while (false)
