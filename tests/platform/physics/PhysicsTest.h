/*
 * Gives the physics tests a common fixture that sets up layer names, component types, settings and
 * log capture, and builders for the scenes. Box and Circle make their object through Place and
 * return the collider, which can be handed to Body to put a Rigidbody2D on the same object. A
 * derived SetUp should call this one before it builds anything.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

// An empty world with the game's layers, default physics settings and no gravity unless a test
// asks for it; log lines are collected instead of printed.
class PhysicsTest : public EngineTest {
protected:
    // Seconds per simulation step; tests work out expected speeds and distances from it.
    static constexpr float Step = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        stage::Layers::SetNames({"Default", "Shape2D", "Dude", "Cabin", "Key", "Collectable"});
        stage::RegisterPhysicsComponents();
        stage::Physics2D::ApplySettings({{"gravity", {0, 0}}});
        stage::Log::SetQuiet(true);
        // The listener holds a pointer to this fixture, so it must be removed in TearDown before
        // the fixture is destroyed.
        listener_ = stage::Log::AddListener(
            [this](stage::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        stage::Log::RemoveListener(listener_);
        stage::Log::SetQuiet(false);
        EngineTest::TearDown();
        // Physics settings are static, so without this the zero gravity and a test's own settings
        // would carry over to whatever runs next.
        stage::Physics2D::ApplySettings(nlohmann::json::object());
    }

    // The angle is in degrees about the z axis.
    static stage::Object& Place(const std::string& name, stage::Vector2 position, float angle = 0,
                                int layer = 0) {
        stage::Object& object = stage::Object::Create(name);
        object.transform().SetPosition(stage::Vector3(position));
        object.transform().SetEulerAngles({0, 0, angle});
        object.SetLayer(layer);
        return object;
    }
    static stage::BoxCollider2D& Box(const std::string& name, stage::Vector2 position,
                                     stage::Vector2 size, float angle = 0, int layer = 0) {
        auto& box = Place(name, position, angle, layer).AddComponent<stage::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    static stage::CircleCollider2D& Circle(const std::string& name, stage::Vector2 position,
                                           float radius, int layer = 0) {
        auto& circle = Place(name, position, 0, layer).AddComponent<stage::CircleCollider2D>();
        circle.SetRadius(radius);
        return circle;
    }
    // Takes any component, usually the collider just made, and adds the body to the object it sits
    // on.
    static stage::Rigidbody2D& Body(stage::Component& on, stage::RigidbodyType2D type) {
        auto& body = on.object().AddComponent<stage::Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
    // Matches a part of a line, so tests need not repeat the full wording of a message.
    bool Logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> log;

private:
    int listener_ = 0;
};
