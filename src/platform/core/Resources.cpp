/*
 * Loads templates and data assets by name from the resources folder and caches both until
 * ClearCache(). A name must pass IsSafeName() before its file is opened, and the parsed document
 * is then checked for shape. Templates stay JSON for SceneLoader to plan from, while a data asset
 * becomes an object made by the factory registered for its "type" and filled through a
 * FieldVisitor. Factories therefore have to be added to AssetRegistry before the first asset of
 * their type is loaded.
 */
#include "platform/core/Resources.h"

#include <map>

#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Files.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace stage {
namespace {

struct Cache {
    // Map nodes do not move when others are added, so the pointers LoadTemplate() hands out stay
    // valid as the cache grows.
    std::map<std::string, nlohmann::json, std::less<>> templates;
    std::map<std::string, std::shared_ptr<ScriptableObject>, std::less<>> assets;
    std::map<std::string, std::function<std::unique_ptr<ScriptableObject>()>, std::less<>>
        assetTypes;
};

Cache& State() {
    static Cache cache;
    return cache;
}

class AssetContext final : public LoadContext {
public:
    explicit AssetContext(std::string label) : label_(std::move(label)) {}
    // A data asset is loaded outside a scene, so no object id resolves here.
    Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_;
};

std::optional<nlohmann::json> ParseResource(std::string_view name) {
    if (!Resources::IsSafeName(name)) {
        Log::Error("Refused a resource name that leaves the resources folder: " +
                   std::string(name));
        return std::nullopt;
    }
    return ReadJsonFile(Resources::PathOf(std::string(name) + ".json"));
}

}  // namespace

void AssetRegistry::Add(std::string type,
                        std::function<std::unique_ptr<ScriptableObject>()> factory) {
    // Adding a type a second time replaces its factory.
    State().assetTypes[std::move(type)] = std::move(factory);
}

std::unique_ptr<ScriptableObject> AssetRegistry::Create(std::string_view type) {
    const auto& types = State().assetTypes;
    const auto it = types.find(type);
    return it != types.end() ? it->second() : nullptr;
}

bool Resources::IsSafeName(std::string_view name) {
    // The loop below splits only at '/', but Windows also takes a backslash as a separator. A null
    // character would end the path early in C file calls.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "ui/" the second pass
    // starts at 3, finds an empty part and refuses the name.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Resources::PathOf(std::string_view fileName) {
    return JoinPath(JoinPath(Application::AssetsPath(), "resources"), fileName);
}

std::optional<std::string> Resources::LoadText(std::string_view fileName) {
    if (!IsSafeName(fileName)) {
        Log::Error("Refused a resource name that leaves the resources folder: " +
                   std::string(fileName));
        return std::nullopt;
    }
    auto text = ReadWholeFile(PathOf(fileName));
    if (!text) {
        Log::Error("Missing resource: " + PathOf(fileName));
    }
    return text;
}

const nlohmann::json* Resources::LoadTemplate(std::string_view name) {
    Cache& cache = State();
    if (const auto it = cache.templates.find(name); it != cache.templates.end()) {
        return &it->second;
    }
    auto document = ParseResource(name);
    if (!document) {
        return nullptr;
    }
    if (!document->is_object() || !document->contains("objects") ||
        !(*document)["objects"].is_array()) {
        Log::Error(PathOf(std::string(name) + ".json") + ": a template needs an \"objects\" list");
        return nullptr;
    }
    return &cache.templates.emplace(std::string(name), std::move(*document)).first->second;
}

bool Resources::Exists(std::string_view name) {
    // A resource loaded once is the one the game uses from then on: its file is not read again.
    const Cache& cache = State();
    if (cache.templates.contains(name) || cache.assets.contains(name)) {
        return true;
    }
    // The file is read but not parsed, so one with broken JSON still exists by this answer.
    return IsSafeName(name) && ReadWholeFile(PathOf(std::string(name) + ".json")).has_value();
}

Object* Resources::Instantiate(std::string_view templateName, Transform* parent) {
    return SceneLoader::InstantiateTemplate(std::string(templateName), parent);
}

// The typed LoadAsset() passes its dynamic_cast test in as `isType`, which lets this body stay out
// of the header.
std::shared_ptr<ScriptableObject> Resources::LoadAssetOfType(
    std::string_view name, const char* typeName, bool (*isType)(const ScriptableObject&)) {
    Cache& cache = State();
    if (const auto it = cache.assets.find(name); it != cache.assets.end()) {
        // Callers share one object, so a change made through one pointer is seen through the
        // others.
        return isType(*it->second) ? it->second : nullptr;
    }
    const auto document = ParseResource(name);
    if (!document) {
        return nullptr;
    }
    const std::string label = PathOf(std::string(name) + ".json");
    if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string()) {
        Log::Error(label + ": a data asset needs a \"type\"");
        return nullptr;
    }
    const std::string type = (*document)["type"].get<std::string>();
    std::shared_ptr<ScriptableObject> asset = AssetRegistry::Create(type);
    if (!asset) {
        Log::Error(label + ": unknown data asset type '" + type + "'");
        return nullptr;
    }
    asset->name_ = std::string(name);
    // Cached before its fields are read, so assets that refer to each other load once.
    cache.assets[std::string(name)] = asset;
    try {
        AssetContext context(label);
        FieldVisitor visitor(*document, context);
        asset->Fields(visitor);
        // "type" was read above and not by Fields(), so it has to be named here as a known key.
        visitor.RefuseUnknownFields({"type"});
    } catch (const LoadError& error) {
        Log::Error(label + ": " + type + ": " + error.what());
        // Takes back the early cache entry; otherwise the next call would get a half-filled asset
        // instead of reading the file again.
        cache.assets.erase(std::string(name));
        return nullptr;
    }
    // Runs once per load, not on a cache hit. When A refers to B and B back to A, B receives A
    // while A is still being filled, and B's OnLoaded() runs before A's.
    asset->OnLoaded();
    // On a mismatch the asset stays cached, so a later call that asks for its real type gets it
    // without another read.
    if (!isType(*asset)) {
        Log::Error(label + ": is a " + type + ", not a " + typeName);
        return nullptr;
    }
    return asset;
}

// Pointers from LoadTemplate() dangle after this, while assets someone still holds live on through
// their shared_ptr. Registered factories are kept.
void Resources::ClearCache() {
    SceneLoader::ForgetPlans();  // they point into the templates
    State().templates.clear();
    State().assets.clear();
}

}  // namespace stage
