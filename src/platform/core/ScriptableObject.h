#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace stage {

class FieldVisitor;

// An authored data asset (level list, skin, dude type, booster kind): a JSON file under
// assets/resources with a "type" and the fields its Fields function declares. Loaded once by name
// and shared (Resources::LoadAsset).
class ScriptableObject {
public:
    virtual ~ScriptableObject() = default;
    virtual void Fields(FieldVisitor&) {}
    // Called once all fields are read.
    virtual void OnLoaded() {}

    const std::string& name() const { return name_; }

private:
    friend class Resources;
    std::string name_;
};

// The data asset types that files may name.
class AssetRegistry {
public:
    template <typename T>
    static void Register(const std::string& type) {
        Add(type, [] { return std::unique_ptr<ScriptableObject>(std::make_unique<T>()); });
    }
    static std::unique_ptr<ScriptableObject> Create(std::string_view type);

private:
    static void Add(std::string type, std::function<std::unique_ptr<ScriptableObject>()> factory);
};

}  // namespace stage
