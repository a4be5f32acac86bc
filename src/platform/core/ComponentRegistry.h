#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Component.h"

namespace stage {

// The component types that scene and template files may name. Each layer registers its own at
// start-up (RegisterCoreComponents, RegisterPhysicsComponents, ...); the program registers all.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    static void Register(const std::string& name) {
        Add(name, typeid(T), [] {
            std::unique_ptr<Component> made = std::make_unique<T>();
            made->stepHooks_ = Component::StepHooksOf<T>();
            return made;
        });
    }
    // The factory registered under `name`, null when there is none; it stays valid (and follows
    // a later registration of the same name) for the whole program.
    static const Factory* FactoryOf(std::string_view name);
    // The registered name of a type, or its compiler name when it is not registered.
    static std::string NameOf(std::type_index type);
    static std::string NameOf(const Component& component) { return NameOf(typeid(component)); }

private:
    static void Add(std::string name, std::type_index type, Factory factory);
};

}  // namespace stage
