/*
 * Maps component names to factories and types back to names, in one registry built on first use,
 * so that registration works even during static initialisation.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace stage {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    Registry& registry = State();
    // The name is copied here before the next line moves it away; swapping the two would store an
    // empty or unspecified name.
    registry.names[type] = name;
    registry.factories[std::move(name)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::FactoryOf(std::string_view name) {
    const Registry& registry = State();
    const auto it = registry.factories.find(name);
    return it != registry.factories.end() ? &it->second : nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    const Registry& registry = State();
    const auto it = registry.names.find(type);
    // An unregistered type yields its implementation-defined type_info name, which FactoryOf need
    // not recognise.
    return it != registry.names.end() ? it->second : type.name();
}

}  // namespace stage
