/*
 * Makes the instance of a singleton component by one of three recipes, reaching the concrete class
 * only through the function pointers in SingletonClass, so none of this has to be a template.
 * TryGenerateInstance picks the recipe, and each recipe gives back a component or ends in Fail
 * with null. StageSingleton tries its types in priority order and sets `warn` for the last one
 * alone, so an earlier failure moves on to the next recipe silently.
 */
#include "framework/StageSingleton.h"

#include <new>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morva::detail {
namespace {

using Type = StageSingletonAttribute::Type;

stage::Component* Fail(bool warn, const std::string& message) {
    if (warn) {
        stage::Log::Error(message);
    }
    return nullptr;
}

stage::Component* CreateOnNewEntity(const SingletonClass& type, bool warn) {
    stage::Object* object = nullptr;
    try {
        object = &stage::Object::Create(type.name + " Singleton");
    } catch (const std::bad_alloc&) {
        return Fail(warn, "Failed to create entity for instance of " + type.name +
                              ".  Please check your memory constraints.");
    }
    stage::Component* component = nullptr;
    // Running out of memory becomes a null component, so both ways of failing share the clean-up
    // below.
    try {
        component = type.addTo(*object);
    } catch (const std::bad_alloc&) {
        component = nullptr;
    }
    if (component == nullptr) {
        // The entity was made just for this component; without it, an empty object would stay in
        // the scene after each failed attempt.
        stage::Destroy(*object);
        return Fail(warn, "Failed to add component of " + type.name +
                              "to new entity.  Please check your memory constraints.");
    }
    return component;
}

stage::Component* LoadFromResources(const SingletonClass& type, const std::string& path,
                                    bool warn) {
    // An empty path is refused before Resources is asked, so the message points at the attribute
    // and not at a template that cannot be found.
    if (path.empty()) {
        return Fail(warn,
                    "StageSingletonAttribute.resourcesLoadPath is not a valid Resources "
                    "location in " +
                        type.name);
    }
    // Both checks come before anything is instantiated, so a wrong location is reported apart from
    // a template that loads but lacks the component.
    if (!stage::Resources::Exists(path) || stage::Resources::LoadTemplate(path) == nullptr) {
        return Fail(warn, "Failed to load template with " + type.name +
                              " component attached to it from folder Resources/" + path +
                              ".  Please add a template with the component to that location, or "
                              "update the location.");
    }
    stage::Object* object = stage::Resources::Instantiate(path);
    // `findOn` takes a reference, so it is called only once the copy is known to exist.
    stage::Component* component = object != nullptr ? type.findOn(*object) : nullptr;
    if (component == nullptr) {
        // A copy without the component would be left over for nothing.
        if (object != nullptr) {
            stage::Destroy(*object);
        }
        return Fail(warn, "Failed to create instance of template " + path + " with component " +
                              type.name + ".  Please check your memory constraints");
    }
    return component;
}

stage::Component* FindInScene(const SingletonClass& type, bool warn) {
    stage::Component* component = type.findInScene();
    if (component == nullptr) {
        return Fail(
            warn, "Cannot find an object with a " + type.name + " .  Please add one to the scene.");
    }
    return component;
}

}  // namespace

stage::Component* TryGenerateInstance(const SingletonClass& type, Type createType,
                                      bool destroyOnLoad, const std::string& resourcesLoadPath,
                                      bool warn) {
    stage::Component* made = nullptr;
    switch (createType) {
        case Type::ExistsInScene:
            made = FindInScene(type, warn);
            break;
        case Type::LoadedFromResources:
            made = LoadFromResources(type, resourcesLoadPath, warn);
            break;
        case Type::CreateOnNewEntity:
            made = CreateOnNewEntity(type, warn);
            break;
    }
    // Applies to whichever recipe succeeded, an object found in the scene included. Awake makes
    // the same call, but a class that replaces Awake depends on this one.
    if (made != nullptr && !destroyOnLoad) {
        stage::DontDestroyOnLoad(made->object());
    }
    return made;
}

void LogMissingAttribute(const std::string& className) {
    stage::Log::Error("Cannot find StageSingleton attribute on " + className);
}

}  // namespace Morva::detail
