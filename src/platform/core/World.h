#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace stage {

// Every object and component alive, in creation order, and the lifecycle that runs them. The frame
// loop (Engine) calls the phase functions; game code only finds things here.
class World {
public:
    // Components of type T in creation order; by default only those whose object is active in the
    // hierarchy.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Component* component : Components()) {
            if (component == nullptr ||
                (!includeInactive && !component->object().activeInHierarchy())) {
                continue;
            }
            if (T* match = ComponentCast<T>(*component)) {
                found.push_back(match);
            }
        }
        return found;
    }
    // The answer is remembered per type until the search version moves: per-frame lookups of a
    // popup then cost one comparison instead of a walk over every component.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        struct Answer {
            uint64_t version = ~0ull;
            T* found = nullptr;
        };
        static Answer answers[2];
        Answer& answer = answers[includeInactive ? 1 : 0];
        if (answer.version == SearchVersion()) {
            return answer.found;
        }
        answer = {SearchVersion(), nullptr};
        for (Component* component : Components()) {
            if (component == nullptr ||
                (!includeInactive && !component->object().activeInHierarchy())) {
                continue;
            }
            if (T* match = ComponentCast<T>(*component)) {
                answer.found = match;
                break;
            }
        }
        return answer.found;
    }
    // Goes up whenever a search by type could answer differently: a component added or removed,
    // an object switched on or off in the hierarchy.
    static uint64_t SearchVersion();
    // The first active object with this name, in creation order.
    static Object* Find(std::string_view name);
    static std::vector<Object*> RootObjects();
    static size_t ObjectCount();

    // While a batch is open, new components wait: when the outermost batch closes they wake
    // (Awake, OnEnable) in the order they were added. Loaders open one so that every field and
    // reference is set before any component wakes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Frame phases, in the order the loop runs them.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroyed();

    // Destroys every object that does not survive scene loads, at once (scene change).
    static void DestroySceneObjects();
    // Destroys one object and its children at once, without waiting for the end of the frame
    // (loaders undoing a failed load).
    static void DestroyImmediate(Object& object);
    // Destroys everything at once (shutdown, tests).
    static void DestroyAll();

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object&, float);
    friend void Destroy(Component&);
    friend void DontDestroyOnLoad(Object&);

    static const std::vector<Component*>& Components();
    static Object& AddObject(std::unique_ptr<Object> object);
    static void Register(Component& component);
    static void Wake(Component& component);
    static void ComponentEnabled();  // it may start now
    static void SetActiveInHierarchy(Object& object, bool active);
    static void RefreshHierarchy(Object& object);
    static void MarkForDestroy(Object& object, float seconds);
    static void MarkForDestroy(Component& component);
    static void DestroyNow(Object& object);
    static void DestroyComponentNow(Component& component);
    template <typename Hook>
    static void RunPhase(const std::vector<Component*>& components, Hook hook);
};

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::FindObjectsOfType<T>(includeInactive);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::FindObjectOfType<T>(includeInactive);
}

}  // namespace stage
