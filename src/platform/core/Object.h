#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace stage {

// The component as a T, or null. A final type has no subclasses, so comparing the dynamic type
// says the same as a dynamic_cast at a fraction of its price; layout and physics look components
// up every frame.
template <typename T>
T* ComponentCast(Component& component) {
    if constexpr (std::is_final_v<T>) {
        // Every component type is linked into the one program, where each type has one type_info:
        // its address says it all, without the name comparison type_info's == falls back to.
        return &typeid(component) == &typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

// A scene object: a name, an active flag, a physics layer, one Transform and its components.
// Objects belong to the world; create them with Object::Create (or by loading a scene or a
// template) and end them with Destroy, which takes effect at the end of the frame.
class Object final : public Handled {
public:
    // A new active object at the root (or under `parent`), in the current scene.
    static Object& Create(std::string name = "Object", Transform* parent = nullptr);
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Goes up whenever any object's layer is set: physics looks for new layers only then.
    static uint64_t LayerChanges();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Object* parentObject() const;

    // Marked by Destroy; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroyMarked_; }
    bool IsPersistent() const;  // survives scene loads

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        static_cast<Component&>(added).stepHooks_ = Component::StepHooksOf<T>();
        Attach(std::move(component));
        return added;
    }
    // Attaches a component made elsewhere (the scene loader makes them by name).
    Component& Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* found = ComponentCast<T>(*component)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = ComponentCast<T>(*component)) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform_->children()) {
            if (T* found = child->object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parentObject()) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(Object& object);

    explicit Object(std::string name);
    void ParentChanged();
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (const Transform* child : transform_->children()) {
            child->object().CollectInChildren(found, includeInactive);
        }
    }

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool persistent_ = false;  // kept across scene loads (roots only)
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

// Destruction is deferred to the end of the frame (or of the frame in which `seconds` of game
// time have passed); Refs read as null from then on.
void Destroy(Object& object, float seconds = 0.0f);
void Destroy(Component& component);
// Keeps an object (its root, if it has a parent) alive across scene loads.
void DontDestroyOnLoad(Object& object);

}  // namespace stage
