#include "platform/core/SceneLoader.h"

#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace stage {
namespace {

using nlohmann::json;

constexpr int MaxTemplateDepth = 16;
// Children within children, counted through template instances: the loader recurses once per level.
constexpr int MaxObjectDepth = 64;

// Keys of an object entry; everything else is an error (a typo would otherwise be silent).
bool IsObjectKey(const std::string& key) {
    static const char* const keys[] = {"id",         "name",     "template", "active",
                                       "layer",      "position", "rotation", "scale",
                                       "components", "children", "overrides"};
    for (const char* k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

struct PendingFields {
    Component* component;
    const json* entry;  // points into `documents` of the load
    std::string scope;  // id prefix of the template the component came from
    std::string objectId;
    std::string type;
};

class FileLoad final : public LoadContext {
public:
    explicit FileLoad(std::string label) : label_(std::move(label)) {}

    const std::string& FileLabel() const override { return label_; }

    Object* FindObject(std::string_view id) const override {
        // Innermost template scope first, then outwards to the file itself.
        std::string scope = currentScope_;
        while (true) {
            const auto it = ids_.find(scope + std::string(id));
            if (it != ids_.end()) {
                return it->second;
            }
            if (scope.empty()) {
                return nullptr;
            }
            const size_t cut = scope.find_last_of('/', scope.size() - 2);
            scope = cut == std::string::npos ? std::string() : scope.substr(0, cut + 1);
        }
    }

    std::vector<Object*> CreateTopLevel(const json& document, Transform* parent) {
        if (!document.is_object() || !document.contains("objects") ||
            !document["objects"].is_array()) {
            throw LoadError("the file must be a JSON object with an \"objects\" list");
        }
        std::vector<Object*> roots;
        for (const json& entry : document["objects"]) {
            roots.push_back(&CreateObject(entry, parent, "", 0));
        }
        return roots;
    }

    void ReadFields() {
        for (const PendingFields& pending : pending_) {
            currentScope_ = pending.scope;
            try {
                FieldVisitor visitor(*pending.entry, *this);
                pending.component->Fields(visitor);
                const auto unknown = visitor.UnknownFields({"type"});
                if (!unknown.empty()) {
                    throw LoadError("unknown field '" + unknown.front() + "'");
                }
            } catch (const LoadError& error) {
                throw LoadError("object '" + pending.objectId + "': component '" + pending.type +
                                "': " + error.what());
            }
        }
        currentScope_.clear();
    }

    void DestroyCreated() {
        for (auto [object, id] : created_) {
            if (HandleTable::IsAlive(id) && object->parentObject() == nullptr) {
                World::DestroyImmediate(*object);
            }
        }
        for (auto [object, id] : created_) {
            if (HandleTable::IsAlive(id)) {
                World::DestroyImmediate(*object);
            }
        }
    }

private:
    Object& CreateObject(const json& entry, Transform* parent, const std::string& scope,
                         int depth) {
        if (!entry.is_object()) {
            throw LoadError("an object entry must be a JSON object");
        }
        if (entry.contains("id") && !entry["id"].is_string()) {
            throw LoadError("an object id must be a text");
        }
        const std::string id = entry.value("id", std::string());
        try {
            for (const auto& [key, value] : entry.items()) {
                if (!IsObjectKey(key)) {
                    throw LoadError("unknown key '" + key + "'");
                }
            }
            if (++nesting_ > MaxObjectDepth) {
                throw LoadError("objects nest deeper than " + std::to_string(MaxObjectDepth) +
                                " children within children");
            }
            Object& object = entry.contains("template")
                                 ? CreateInstance(entry, parent, scope, id, depth)
                                 : CreatePlain(entry, parent, scope, id, depth);
            --nesting_;  // a failed load is abandoned whole, so only success needs to count down
            return object;
        } catch (const LoadError& error) {
            const std::string what = error.what();
            if (what.rfind("object '", 0) == 0) {
                throw;
            }
            throw LoadError("object '" + scope + (id.empty() ? "(no id)" : id) + "': " + what);
        }
    }

    Object& CreatePlain(const json& entry, Transform* parent, const std::string& scope,
                        const std::string& id, int depth) {
        if (entry.contains("name") && !entry["name"].is_string()) {
            throw LoadError("\"name\" must be a text");
        }
        const std::string name = entry.value("name", id.empty() ? std::string("Object") : id);
        Object& object = Object::Create(name, parent);
        created_.emplace_back(&object, object.handleId());
        if (!id.empty()) {
            if (ids_.contains(scope + id)) {
                throw LoadError("the id is used twice");
            }
            ids_[scope + id] = &object;
        }
        ApplyTransformLayerAndActive(entry, object);
        if (const auto it = entry.find("components"); it != entry.end()) {
            if (!it->is_array()) {
                throw LoadError("\"components\" must be a list");
            }
            for (const json& component : *it) {
                AddComponent(component, object, scope, scope + id);
            }
        }
        if (const auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array()) {
                throw LoadError("\"children\" must be a list");
            }
            for (const json& child : *it) {
                CreateObject(child, &object.transform(), scope, depth);
            }
        }
        return object;
    }

    void AddComponent(const json& component, Object& object, const std::string& scope,
                      const std::string& objectId) {
        if (!component.is_object() || !component.contains("type") ||
            !component["type"].is_string()) {
            throw LoadError("a component entry needs a \"type\"");
        }
        const std::string type = component["type"].get<std::string>();
        if (type == "Transform") {
            throw LoadError("the transform is set by the object's position, rotation and scale");
        }
        std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        if (!made) {
            throw LoadError("unknown component '" + type + "'");
        }
        Component& attached = object.Attach(std::move(made));
        pending_.push_back({&attached, &component, scope, objectId, type});
    }

    // The template's root entry, with the instance's keys, components and overrides laid over it.
    Object& CreateInstance(const json& entry, Transform* parent, const std::string& scope,
                           const std::string& id, int depth) {
        if (depth >= MaxTemplateDepth) {
            throw LoadError("templates nest too deep (a template that contains itself?)");
        }
        if (!entry["template"].is_string()) {
            throw LoadError("\"template\" must be the name of a template");
        }
        const std::string templateName = entry["template"].get<std::string>();
        const json* document = Resources::LoadTemplate(templateName);
        if (document == nullptr) {
            throw LoadError("missing template '" + templateName + "'");
        }
        const json& objects = (*document)["objects"];
        if (objects.size() != 1) {
            throw LoadError("template '" + templateName + "' must have exactly one root object");
        }
        json merged = objects[0];
        for (const char* key : {"name", "active", "layer", "position", "rotation", "scale"}) {
            if (entry.contains(key)) {
                merged[key] = entry[key];
            }
        }
        if (!entry.contains("name") && !id.empty()) {
            merged["name"] = id;
        }
        if (const auto it = entry.find("components"); it != entry.end()) {
            MergeComponents(merged, *it);
        }
        if (const auto it = entry.find("overrides"); it != entry.end()) {
            if (!it->is_object()) {
                throw LoadError("\"overrides\" must map inner object ids to their changes");
            }
            for (const auto& [innerId, changes] : it->items()) {
                json* inner = FindEntry(merged, innerId);
                if (inner == nullptr) {
                    throw LoadError("template '" + templateName + "' has no object '" + innerId +
                                    "' to override");
                }
                for (const auto& [key, value] : changes.items()) {
                    if (key == "components") {
                        MergeComponents(*inner, value);
                    } else {
                        (*inner)[key] = value;
                    }
                }
            }
        }
        // The instance root answers to the instance's id; inner objects to "<id>/<inner id>".
        const std::string instanceScope =
            scope + (id.empty() ? "#" + std::to_string(instanceCounter_++) : id) + "/";
        documents_.push_back(std::make_unique<json>(std::move(merged)));
        const json& stored = *documents_.back();
        Object& root = CreateObject(stored, parent, instanceScope, depth + 1);
        if (!id.empty()) {
            if (ids_.contains(scope + id)) {
                throw LoadError("the id is used twice");
            }
            ids_[scope + id] = &root;
        }
        ids_[instanceScope] = &root;
        return root;
    }

    static void MergeComponents(json& target, const json& components) {
        if (!components.is_array()) {
            throw LoadError("\"components\" must be a list");
        }
        json& list = target["components"];
        if (list.is_null()) {
            list = json::array();
        }
        for (const json& component : components) {
            if (!component.is_object() || !component.contains("type")) {
                throw LoadError("a component entry needs a \"type\"");
            }
            bool merged = false;
            for (json& existing : list) {
                if (existing.value("type", "") == component["type"]) {
                    existing.update(component);
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                list.push_back(component);
            }
        }
    }

    static json* FindEntry(json& entry, const std::string& id) {
        if (entry.value("id", "") == id) {
            return &entry;
        }
        if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
            for (json& child : *it) {
                if (json* found = FindEntry(child, id)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    static void ApplyTransformLayerAndActive(const json& entry, Object& object);

    std::string label_;
    std::map<std::string, Object*> ids_;
    std::vector<std::pair<Object*, HandleId>> created_;
    std::vector<PendingFields> pending_;
    std::vector<std::unique_ptr<json>>
        documents_;    // merged template entries the pending fields point into
    int nesting_ = 0;  // objects being created, one inside the other
    std::string currentScope_;
    int instanceCounter_ = 0;
};

class NoObjects final : public LoadContext {
public:
    explicit NoObjects(std::string label) : label_(std::move(label)) {}
    Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_;
};

void FileLoad::ApplyTransformLayerAndActive(const json& entry, Object& object) {
    NoObjects context("");
    Transform& transform = object.transform();
    try {
        if (const auto it = entry.find("position"); it != entry.end()) {
            Vector3 position;
            FieldCodec<Vector3>::Read(*it, position, context);
            transform.SetLocalPosition(position);
        }
        if (const auto it = entry.find("rotation"); it != entry.end()) {
            Quaternion rotation;
            FieldCodec<Quaternion>::Read(*it, rotation, context);
            transform.SetLocalRotation(rotation);
        }
        if (const auto it = entry.find("scale"); it != entry.end()) {
            Vector3 scale;
            if (it->is_number()) {
                const float s = it->get<float>();
                scale = {s, s, s};
            } else {
                scale = {1.0f, 1.0f, 1.0f};
                FieldCodec<Vector3>::Read(*it, scale, context);
                if (it->size() == 2) {
                    scale.z = 1.0f;
                }
            }
            transform.SetLocalScale(scale);
        }
    } catch (const LoadError& error) {
        throw LoadError(std::string("transform: ") + error.what());
    }
    if (const auto it = entry.find("layer"); it != entry.end()) {
        if (it->is_string()) {
            const int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) {
                throw LoadError("unknown layer '" + it->get<std::string>() + "'");
            }
            object.SetLayer(layer);
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
            object.SetLayer(it->get<int>());
        } else {
            throw LoadError("\"layer\" must be a layer name");
        }
    }
    if (const auto it = entry.find("active"); it != entry.end()) {
        if (!it->is_boolean()) {
            throw LoadError("\"active\" must be true or false");
        }
        object.SetActive(it->get<bool>());
    }
}

}  // namespace

std::optional<std::vector<Object*>> SceneLoader::Load(const json& document,
                                                      const std::string& fileLabel,
                                                      Transform* parent) {
    FileLoad load(fileLabel);
    std::vector<Object*> roots;
    {
        World::Batch batch;
        try {
            roots = load.CreateTopLevel(document, parent);
            load.ReadFields();
        } catch (const LoadError& error) {
            Log::Error(fileLabel + ": " + error.what());
            load.DestroyCreated();
            return std::nullopt;
        } catch (const json::exception& error) {
            Log::Error(fileLabel + ": " + error.what());
            load.DestroyCreated();
            return std::nullopt;
        }
    }
    return roots;
}

std::optional<std::vector<Object*>> SceneLoader::LoadFile(const std::string& path,
                                                          Transform* parent) {
    const auto document = ReadJsonFile(path);
    if (!document) {
        return std::nullopt;
    }
    return Load(*document, path, parent);
}

Object* SceneLoader::InstantiateTemplate(const std::string& templateName, Transform* parent) {
    const json document = {{"objects", json::array({json{{"template", templateName}}})}};
    const auto roots = Load(document, "template " + templateName, parent);
    return roots ? roots->front() : nullptr;
}

}  // namespace stage
