/*
 * Gives obstacle tests a dude world with a controller, a way to place an object from a template
 * and a way to build a wall.
 */
#pragma once

#include <string>

#include "dudes/DudeWorld.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"

// The dude world with the game's hazard templates at hand and solid boxes on the shapes' layer.
class HazardWorld : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        controller = &MakeDudeController();
    }

    // T must sit on the template's root object, because the result of GetComponent is dereferenced
    // for the return value.
    template <typename T>
    static T& Place(const std::string& templateName, stage::Vector2 at, float degrees = 0.0f) {
        stage::Object* made = stage::Template("templates/" + templateName).Instantiate();
        // With no object there is no reference to return, so the failure is recorded and the run
        // ends.
        if (made == nullptr) {
            ADD_FAILURE() << "the template " << templateName << " did not load";
            std::abort();
        }
        made->transform().SetPosition({at.x, at.y, 0.0f});
        made->transform().SetEulerAngles({0.0f, 0.0f, degrees});
        return *made->GetComponent<T>();
    }
    // The size is the full extent about the centre: height 0.5 at y = 2 puts the underside at
    // 1.75.
    static stage::Object& Wall(stage::Vector2 at, stage::Vector2 size) {
        stage::Object& wall = stage::Object::Create("Wall");
        wall.SetLayer(stage::Layers::NameToLayer("Shape2D"));
        wall.transform().SetPosition({at.x, at.y, 0.0f});
        wall.AddComponent<stage::BoxCollider2D>().SetSize(size);
        return wall;
    }

    DudeController* controller = nullptr;
};
