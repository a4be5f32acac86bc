#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/LevelCorners.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "rope/RopeComponents.h"
#include "rope/Shape2D.h"

// A physics world with the rope's components registered, and small builders for shapes, a rope
// and its player.
class RopeWorldTest : public PhysicsTest {
protected:
    static constexpr float RopeWidth = 0.2f;

    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterRopeComponents();
        stage::ComponentRegistry::Register<stage::LineRenderer>("LineRenderer");
        stage::ComponentRegistry::Register<stage::PolygonRenderer>("PolygonRenderer");
        stage::ComponentRegistry::Register<stage::SpriteRenderer>("SpriteRenderer");
    }

    static std::optional<std::vector<stage::Object*>> LoadScene(const std::string& json) {
        return stage::SceneLoader::Load(nlohmann::json::parse(json), "test scene");
    }

    // An axis-aligned box shape centred at `centre`.
    static Shape2D& BoxShape(const std::string& name, stage::Vector2 centre,
                             stage::Vector2 halfSize) {
        stage::Object& object = Place(name, centre);
        Shape2D& shape = object.AddComponent<Shape2D>();
        const float x = halfSize.x;
        const float y = halfSize.y;
        EXPECT_TRUE(shape.SetOutline({{-x, -y}, {x, -y}, {x, y}, {-x, y}}));
        return shape;
    }

    // A rope drawn by its own line and the player's hook at `hookStart`, tied at `anchor` over
    // the corners of every shape made so far.
    Player& RopeAndPlayer(stage::Vector2 anchor, stage::Vector2 hookStart) {
        stage::Object& ropeObject = stage::Object::Create("Rope");
        auto& line = ropeObject.AddComponent<stage::LineRenderer>();
        rope = &ropeObject.AddComponent<Rope>();
        rope->SetLineRenderer(&line);
        rope->SetLook(RopeWidth, 0.0f);
        rope->SetNodeList(CreateLevelNodeList());

        stage::Object& hook = Place("Hook", hookStart);
        Player& player = hook.AddComponent<Player>();
        player.SetRope(rope);
        player.SetupRope(anchor, hookStart);
        return player;
    }

    Rope* rope = nullptr;
};
