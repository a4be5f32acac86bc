#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ScriptableObject.h"

namespace stage {

class Object;
class Transform;

// Everything the game loads by name lives under assets/resources: templates and data assets as
// "<name>.json", texts as the file name itself. Names are relative and never leave that folder.
class Resources {
public:
    static std::string PathOf(std::string_view fileName);
    static std::optional<std::string> LoadText(std::string_view fileName);

    // A template document (parsed once, then cached); null with a logged error when it is missing
    // or broken.
    static const nlohmann::json* LoadTemplate(std::string_view name);
    static bool Exists(std::string_view name);

    // Creates a copy of the template; null (with a logged error) when it cannot.
    static Object* Instantiate(std::string_view templateName, Transform* parent = nullptr);

    template <typename T>
    static std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAssetOfType(
            name, typeid(T).name(),
            [](const ScriptableObject& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
    }

    static bool IsSafeName(std::string_view name);
    static void ClearCache();

private:
    static std::shared_ptr<ScriptableObject> LoadAssetOfType(
        std::string_view name, const char* typeName, bool (*isType)(const ScriptableObject&));
};

}  // namespace stage
