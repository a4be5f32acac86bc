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
    template <typename T>
    static void Register(const std::string& name) {
        Add(name, typeid(T), [] {
            std::unique_ptr<Component> made = std::make_unique<T>();
            made->stepHooks_ = Component::StepHooksOf<T>();
            return made;
        });
    }
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a type, or its compiler name when it is not registered.
    static std::string NameOf(std::type_index type);
    static std::string NameOf(const Component& component) { return NameOf(typeid(component)); }

private:
    static void Add(std::string name, std::type_index type,
                    std::function<std::unique_ptr<Component>()> factory);
};

}  // namespace stage
