#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Files.h"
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
bool IsObjectKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"id",         "name",     "template", "active",
                                                "layer",      "position", "rotation", "scale",
                                                "components", "children", "overrides"};
    for (const std::string_view k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

// One component as the file lays it out. Its fields are read from `layers`, the first entry that
// has a field setting it: an instance's own entries before its template's.
struct ComponentPlan {
    std::string type;
    const ComponentRegistry::Factory* factory;
    std::vector<const json*> layers;
    std::string scope;  // id prefix of the template the component came from
    std::string objectId;
    mutable FieldTape tape;  // learned at the first read, replayed at the next
};

struct TemplateBody;

// One object as the file lays it out, checked, with its transform read.
struct ObjectPlan {
    std::string name;
    std::string idKey;                  // its key in the id table, when it has an id
    std::vector<std::string> rootKeys;  // a template instance's keys, set once its children exist
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    const json* layer = nullptr;
    std::optional<bool> active;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
    // A template instance's inner objects, shared with the template's other instances, made
    // after `children`; their ids are relative to `bodyScope`.
    std::shared_ptr<const TemplateBody> body;
    std::string bodyScope;
};

// The objects inside a template's root, planned once for all its instances (ids, scopes and
// object names in messages without the instance's "start/"). Only a body without template
// instances of its own is shared: theirs would be numbered per file ("#N").
struct TemplateBody {
    std::vector<ObjectPlan> objects;
    std::vector<std::string> keys;    // the id table's keys, in the order they are planned
    std::vector<const json*> layers;  // every object's "layer", checked against the settings
    int depth = 0;                    // objects within objects, counting the outermost
};

// Bodies by the template's "children" list; they go with the template documents.
std::map<const json*, std::shared_ptr<const TemplateBody>>& TemplateBodies() {
    static std::map<const json*, std::shared_ptr<const TemplateBody>> bodies;
    return bodies;
}

// A document's objects, ready to be made any number of times. It points into the document and
// the cached templates, and keeps the merged entries it could not lay over each other.
struct Plan {
    std::vector<ObjectPlan> roots;
    std::vector<std::unique_ptr<json>> mergedEntries;
};

class NoObjects final : public LoadContext {
public:
    explicit NoObjects(std::string label) : label_(std::move(label)) {}
    Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_;
};

int LayerNumber(const json& layer) {
    if (layer.is_string()) {
        const int number = Layers::NameToLayer(layer.get<std::string>());
        if (number < 0) {
            throw LoadError("unknown layer '" + layer.get<std::string>() + "'");
        }
        return number;
    }
    if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
        return layer.get<int>();
    }
    throw LoadError("\"layer\" must be a layer name");
}

// The keys an instance's entry sets on its template's root object.
constexpr const char* InstanceKeys[] = {"name", "active", "layer", "position", "rotation", "scale"};

// An object entry as the object is made from it: a template instance's keys laid over the
// template's root entry.
struct EntryView {
    const json& entry;
    const json* instance = nullptr;
    const std::string* instanceId = nullptr;  // names the root when the instance sets no name

    const json* Find(const char* key) const {
        if (instance != nullptr) {
            for (const char* laid : InstanceKeys) {
                if (std::string_view(key) == laid) {
                    if (const auto it = instance->find(key); it != instance->end()) {
                        return &*it;
                    }
                    break;
                }
            }
        }
        const auto it = entry.find(key);
        return it != entry.end() ? &*it : nullptr;
    }
};

// The components of a template instance's root: the template's, each with the instance's entry of
// the same type laid over it, then the instance's other types in order.
using LaidComponents = std::vector<std::vector<const json*>>;

// Checks a scene or template document and lays out its plan, in the order the objects will be
// made, so the first fault found is the one a load reports.
class Planner {
public:
    explicit Planner(Plan& plan) : plan_(plan) {}

    void PlanTopLevel(const json& document) {
        if (!document.is_object() || !document.contains("objects") ||
            !document["objects"].is_array()) {
            throw LoadError("the file must be a JSON object with an \"objects\" list");
        }
        for (const json& entry : document["objects"]) {
            plan_.roots.push_back(PlanObject(entry, "", 0));
        }
    }

private:
    ObjectPlan PlanObject(const json& entry, const std::string& scope, int depth,
                          const json* instance = nullptr, const std::string* instanceId = nullptr,
                          const LaidComponents* laid = nullptr) {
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
            ObjectPlan object =
                entry.contains("template")
                    ? PlanInstance(entry, scope, id, depth)
                    : PlanPlain(EntryView{entry, instance, instanceId}, scope, id, depth, laid);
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

    ObjectPlan PlanPlain(const EntryView& view, const std::string& scope, const std::string& id,
                         int depth, const LaidComponents* laid) {
        ObjectPlan object;
        const json* name = view.Find("name");
        if (view.instance != nullptr && !view.instance->contains("name") &&
            !view.instanceId->empty()) {
            object.name = *view.instanceId;
        } else if (name != nullptr) {
            if (!name->is_string()) {
                throw LoadError("\"name\" must be a text");
            }
            object.name = name->get<std::string>();
        } else {
            object.name = id.empty() ? std::string("Object") : id;
        }
        if (!id.empty()) {
            object.idKey = TakeKey(scope + id);
        }
        PlanTransformLayerAndActive(view, object);
        if (laid != nullptr) {
            for (const std::vector<const json*>& layers : *laid) {
                object.components.push_back(PlanComponent(layers, scope, scope + id));
            }
        } else if (const json* components = view.Find("components")) {
            if (!components->is_array()) {
                throw LoadError("\"components\" must be a list");
            }
            for (const json& component : *components) {
                object.components.push_back(PlanComponent({&component}, scope, scope + id));
            }
        }
        if (const json* children = view.Find("children")) {
            if (!children->is_array()) {
                throw LoadError("\"children\" must be a list");
            }
            if (view.instance != nullptr) {
                PlanBody(*children, scope, depth, object);
            } else {
                for (const json& child : *children) {
                    object.children.push_back(PlanObject(child, scope, depth));
                }
            }
        }
        return object;
    }

    // A template root's children: the template's shared body where it fits this file as planning
    // them here would (no id taken, not nested too deep, every layer known), else planned here,
    // so that a fault is reported as before, and kept as the body when it can be shared.
    void PlanBody(const json& children, const std::string& scope, int depth, ObjectPlan& object) {
        auto& bodies = TemplateBodies();
        if (const auto kept = bodies.find(&children);
            kept != bodies.end() && Fits(*kept->second, scope)) {
            for (const std::string& key : kept->second->keys) {
                keys_.insert(scope + key);
            }
            object.body = kept->second;
            object.bodyScope = scope;
            return;
        }
        const int instancesBefore = instancesPlanned_;
        for (const json& child : children) {
            object.children.push_back(PlanObject(child, scope, depth));
        }
        if (instancesPlanned_ != instancesBefore) {
            return;
        }
        auto body = std::make_shared<TemplateBody>();
        body->objects = std::move(object.children);
        object.children.clear();
        for (ObjectPlan& inner : body->objects) {
            body->depth = std::max(body->depth, Relativize(inner, scope.size(), *body));
        }
        bodies[&children] = body;
        object.body = std::move(body);
        object.bodyScope = scope;
    }

    bool Fits(const TemplateBody& body, const std::string& scope) const {
        if (nesting_ + body.depth > MaxObjectDepth) {
            return false;
        }
        for (const std::string& key : body.keys) {
            if (keys_.contains(scope + key)) {
                return false;
            }
        }
        for (const json* layer : body.layers) {
            try {
                LayerNumber(*layer);
            } catch (const LoadError&) {
                return false;
            }
        }
        return true;
    }

    // Takes the instance scope (its first `cut` characters) off `object`'s ids and collects its
    // keys and layers into `body`; answers how deep it nests.
    static int Relativize(ObjectPlan& object, size_t cut, TemplateBody& body) {
        if (!object.idKey.empty()) {
            object.idKey.erase(0, cut);
            body.keys.push_back(object.idKey);
        }
        if (object.layer != nullptr) {
            body.layers.push_back(object.layer);
        }
        for (ComponentPlan& component : object.components) {
            component.scope.erase(0, cut);
            component.objectId.erase(0, cut);
        }
        int depth = 0;
        for (ObjectPlan& child : object.children) {
            depth = std::max(depth, Relativize(child, cut, body));
        }
        return depth + 1;
    }

    // Takes `key` into the id table, refusing an id the file uses twice.
    const std::string& TakeKey(std::string key) {
        const auto [at, taken] = keys_.insert(std::move(key));
        if (!taken) {
            throw LoadError("the id is used twice");
        }
        return *at;
    }

    static ComponentPlan PlanComponent(std::vector<const json*> layers, const std::string& scope,
                                       const std::string& objectId) {
        const json* type = nullptr;
        for (const json* layer : layers) {
            if (!layer->is_object()) {
                break;
            }
            if (const auto it = layer->find("type"); it != layer->end()) {
                type = &*it;
                break;
            }
        }
        if (type == nullptr || !type->is_string()) {
            throw LoadError("a component entry needs a \"type\"");
        }
        std::string name = type->get<std::string>();
        if (name == "Transform") {
            throw LoadError("the transform is set by the object's position, rotation and scale");
        }
        const ComponentRegistry::Factory* factory = ComponentRegistry::FactoryOf(name);
        if (factory == nullptr) {
            throw LoadError("unknown component '" + name + "'");
        }
        return {std::move(name), factory, std::move(layers), scope, objectId, {}};
    }

    // The template's root entry, with the instance's keys, components and overrides laid over it.
    ObjectPlan PlanInstance(const json& entry, const std::string& scope, const std::string& id,
                            int depth) {
        ++instancesPlanned_;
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
        const json& root = objects[0];
        std::optional<LaidComponents> laid;
        if (CanLayOver(entry, root)) {
            laid = LayComponents(entry, root);
        }
        const json* merged = laid ? nullptr : &MergedEntry(entry, root, id, templateName);
        // The instance root answers to the instance's id; inner objects to "<id>/<inner id>".
        const std::string instanceScope =
            scope + (id.empty() ? "#" + std::to_string(instanceCounter_++) : id) + "/";
        ObjectPlan object = laid ? PlanObject(root, instanceScope, depth + 1, &entry, &id,
                                              entry.contains("components") ? &*laid : nullptr)
                                 : PlanObject(*merged, instanceScope, depth + 1);
        if (!id.empty()) {
            object.rootKeys.push_back(TakeKey(scope + id));
        }
        keys_.insert(instanceScope);
        object.rootKeys.push_back(instanceScope);
        return object;
    }

    // Whether the instance can be read where it lies: no overrides of inner objects, a root that
    // is no instance itself, and component lists that merge plainly. Anything else is merged into
    // a copy as written, so its faults are reported just the same.
    static bool CanLayOver(const json& entry, const json& root) {
        if (entry.contains("overrides") || !root.is_object() || root.contains("template")) {
            return false;
        }
        for (const json* list : {&entry, &root}) {
            const auto it = list->find("components");
            if (it == list->end()) {
                continue;
            }
            if (!it->is_array()) {
                return false;
            }
            for (const json& component : *it) {
                if (!component.is_object() || !component.contains("type") ||
                    !component["type"].is_string()) {
                    return false;
                }
            }
        }
        return true;
    }

    static LaidComponents LayComponents(const json& entry, const json& root) {
        LaidComponents laid;
        if (const auto it = root.find("components"); it != root.end()) {
            for (const json& component : *it) {
                laid.push_back({&component});
            }
        }
        const auto own = entry.find("components");
        if (own == entry.end()) {
            return laid;
        }
        for (const json& component : *own) {
            bool merged = false;
            for (std::vector<const json*>& layers : laid) {
                if (LaidType(layers) == component["type"]) {
                    layers.insert(layers.begin(), &component);
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                laid.push_back({&component});
            }
        }
        return laid;
    }

    // The type of a component laid from `layers`: every layer names the same one.
    static const json& LaidType(const std::vector<const json*>& layers) {
        return (*layers.front())["type"];
    }

    const json& MergedEntry(const json& entry, const json& root, const std::string& id,
                            const std::string& templateName) {
        json merged = root;
        for (const char* key : InstanceKeys) {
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
        plan_.mergedEntries.push_back(std::make_unique<json>(std::move(merged)));
        return *plan_.mergedEntries.back();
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

    static void PlanTransformLayerAndActive(const EntryView& view, ObjectPlan& object) {
        NoObjects context("");
        try {
            if (const json* position = view.Find("position")) {
                FieldCodec<Vector3>::Read(*position, object.position.emplace(), context);
            }
            if (const json* rotation = view.Find("rotation")) {
                FieldCodec<Quaternion>::Read(*rotation, object.rotation.emplace(), context);
            }
            if (const json* scale = view.Find("scale")) {
                Vector3& value = object.scale.emplace();
                if (scale->is_number()) {
                    const float s = scale->get<float>();
                    value = {s, s, s};
                } else {
                    value = {1.0f, 1.0f, 1.0f};
                    FieldCodec<Vector3>::Read(*scale, value, context);
                    if (scale->size() == 2) {
                        value.z = 1.0f;
                    }
                }
            }
        } catch (const LoadError& error) {
            throw LoadError(std::string("transform: ") + error.what());
        }
        if (const json* layer = view.Find("layer")) {
            LayerNumber(*layer);
            object.layer = layer;
        }
        if (const json* active = view.Find("active")) {
            if (!active->is_boolean()) {
                throw LoadError("\"active\" must be true or false");
            }
            object.active = active->get<bool>();
        }
    }

    Plan& plan_;
    std::unordered_set<std::string> keys_;  // the id table's keys, as the objects will fill it
    int nesting_ = 0;                       // objects being planned, one inside the other
    int instanceCounter_ = 0;
    int instancesPlanned_ = 0;  // template instances met so far, numbered or not
};

struct PendingFields {
    Component* component;
    const ComponentPlan* plan;
    const std::string* scope;  // the template instance its plan's ids are relative to
};

// Makes a plan's objects and reads their fields.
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

    std::vector<Object*> Make(const Plan& plan, Transform* parent) {
        std::vector<Object*> roots;
        roots.reserve(plan.roots.size());
        for (const ObjectPlan& root : plan.roots) {
            roots.push_back(&Make(root, parent, scopes_.front()));
        }
        return roots;
    }

    void ReadFields() {
        for (const PendingFields& pending : pending_) {
            const ComponentPlan& plan = *pending.plan;
            currentScope_.assign(*pending.scope).append(plan.scope);
            try {
                FieldVisitor visitor(plan.layers, *this, plan.tape);
                pending.component->Fields(visitor);
                visitor.RefuseUnknownFields({"type"});
            } catch (const LoadError& error) {
                throw LoadError("object '" + *pending.scope + plan.objectId + "': component '" +
                                plan.type + "': " + error.what());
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
    Object& Make(const ObjectPlan& plan, Transform* parent, const std::string& scope) {
        Object& object = Object::Create(plan.name, parent);
        created_.emplace_back(&object, object.handleId());
        if (!plan.idKey.empty()) {
            ids_[scope + plan.idKey] = &object;
        }
        Transform& transform = object.transform();
        if (plan.position) {
            transform.SetLocalPosition(*plan.position);
        }
        if (plan.rotation) {
            transform.SetLocalRotation(*plan.rotation);
        }
        if (plan.scale) {
            transform.SetLocalScale(*plan.scale);
        }
        if (plan.layer != nullptr) {
            object.SetLayer(LayerNumber(*plan.layer));
        }
        if (plan.active) {
            object.SetActive(*plan.active);
        }
        for (const ComponentPlan& component : plan.components) {
            Component& attached = object.Attach((*component.factory)());
            pending_.push_back({&attached, &component, &scope});
        }
        for (const ObjectPlan& child : plan.children) {
            Make(child, &object.transform(), scope);
        }
        if (plan.body) {
            const std::string& inner = scopes_.emplace_back(scope + plan.bodyScope);
            for (const ObjectPlan& child : plan.body->objects) {
                Make(child, &object.transform(), inner);
            }
        }
        for (const std::string& key : plan.rootKeys) {
            ids_[scope + key] = &object;
        }
        return object;
    }

    std::string label_;
    // The file's own scope (empty), then the instance scope of each body made.
    std::deque<std::string> scopes_ = std::deque<std::string>(1);
    std::unordered_map<std::string, Object*> ids_;
    std::vector<std::pair<Object*, HandleId>> created_;
    std::vector<PendingFields> pending_;
    std::string currentScope_;
};

// Plans `document`; null, with the error logged under `fileLabel`, when it is faulty.
std::unique_ptr<Plan> MakePlan(const json& document, const std::string& fileLabel) {
    auto plan = std::make_unique<Plan>();
    try {
        Planner(*plan).PlanTopLevel(document);
    } catch (const LoadError& error) {
        Log::Error(fileLabel + ": " + error.what());
        return nullptr;
    } catch (const json::exception& error) {
        Log::Error(fileLabel + ": " + error.what());
        return nullptr;
    }
    return plan;
}

std::optional<std::vector<Object*>> MakeObjects(const Plan& plan, const std::string& fileLabel,
                                                Transform* parent) {
    FileLoad load(fileLabel);
    std::vector<Object*> roots;
    World::Batch batch;
    try {
        roots = load.Make(plan, parent);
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
    return roots;
}

// Templates instantiated by name, each with its plan (a document naming the template once).
struct TemplatePlan {
    json document;
    std::unique_ptr<Plan> plan;
};

// The scenes read last are kept (a level played again, a menu returned to); every template is.
constexpr size_t KeptScenes = 2;

struct PlanCache {
    std::map<std::string, std::unique_ptr<TemplatePlan>, std::less<>> templates;
    std::deque<std::shared_ptr<SceneLoader::SceneFile>> scenes;  // the latest first
};

PlanCache& Plans() {
    static PlanCache cache;
    return cache;
}

}  // namespace

class SceneLoader::SceneFile {
public:
    SceneFile(std::string path, std::string text, json document)
        : path_(std::move(path)), text_(std::move(text)), document_(std::move(document)) {}

    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }
    const json& document() const { return document_; }
    // Made at the first load; a faulty file is planned (and reported) at each load.
    std::unique_ptr<Plan> plan;

private:
    std::string path_;
    std::string text_;
    json document_;
};

std::optional<std::vector<Object*>> SceneLoader::Load(const json& document,
                                                      const std::string& fileLabel,
                                                      Transform* parent) {
    const std::unique_ptr<Plan> plan = MakePlan(document, fileLabel);
    if (!plan) {
        return std::nullopt;
    }
    return MakeObjects(*plan, fileLabel, parent);
}

std::shared_ptr<SceneLoader::SceneFile> SceneLoader::ReadSceneFile(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    auto& scenes = Plans().scenes;
    const auto kept = std::find_if(scenes.begin(), scenes.end(),
                                   [&path](const auto& file) { return file->path() == path; });
    if (kept != scenes.end()) {
        std::shared_ptr<SceneFile> file = *kept;
        scenes.erase(kept);
        if (text && *text == file->text()) {
            scenes.push_front(file);
            return file;
        }
    }
    auto document = ParseJsonFile(path, text);
    if (!document) {
        return nullptr;
    }
    auto file = std::make_shared<SceneFile>(path, std::move(*text), std::move(*document));
    scenes.push_front(file);
    if (scenes.size() > KeptScenes) {
        scenes.pop_back();
    }
    return file;
}

std::optional<std::vector<Object*>> SceneLoader::LoadScene(SceneFile& file, Transform* parent) {
    if (!file.plan) {
        file.plan = MakePlan(file.document(), file.path());
        if (!file.plan) {
            return std::nullopt;
        }
    }
    return MakeObjects(*file.plan, file.path(), parent);
}

std::optional<std::vector<Object*>> SceneLoader::LoadFile(const std::string& path,
                                                          Transform* parent) {
    const std::shared_ptr<SceneFile> file = ReadSceneFile(path);
    if (!file) {
        return std::nullopt;
    }
    return LoadScene(*file, parent);
}

Object* SceneLoader::InstantiateTemplate(const std::string& templateName, Transform* parent) {
    const std::string label = "template " + templateName;
    auto& templates = Plans().templates;
    auto it = templates.find(templateName);
    if (it == templates.end()) {
        auto made = std::make_unique<TemplatePlan>();
        made->document = {{"objects", json::array({json{{"template", templateName}}})}};
        made->plan = MakePlan(made->document, label);
        if (!made->plan) {
            return nullptr;
        }
        it = templates.emplace(templateName, std::move(made)).first;
    }
    const auto roots = MakeObjects(*it->second->plan, label, parent);
    return roots ? roots->front() : nullptr;
}

void SceneLoader::ForgetPlans() {
    Plans().templates.clear();
    Plans().scenes.clear();
    TemplateBodies().clear();
}

}  // namespace stage
