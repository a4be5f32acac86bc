#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/PointerEvent.h"
#include "platform/core/Sequence.h"

namespace stage {

class Object;
class Transform;
class Collider2D;
class FieldVisitor;

// A piece of behaviour or data on a scene object. The engine calls the hooks in its usual order:
// Awake once the object is first active in the hierarchy, OnEnable/OnDisable as the component and
// its object switch on and off, Start once before its first FixedUpdate or Update, then
// FixedUpdate per fixed step, Update and LateUpdate per frame, and OnDestroy at the end of the
// frame in which it (or its object) was destroyed, if it ever woke. OnApplicationPause comes
// outside the frame, when the game goes to the background (true) or comes back (false).
class Component : public Handled {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // The component's authored fields, declared once; scene and template loading use it.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timed sequences run on this component and stop, without any callback, when its object is
    // destroyed or deactivated. The sequence's first step runs at once.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Shorthand for object().GetComponent<T>() (defined in Object.h).
    template <typename T>
    T* GetComponent() const;

private:
    friend class Object;
    friend class World;
    friend class ComponentRegistry;

    // The per-step hooks a component's type defines, so that the frame phases pass over the many
    // components that have none. Set where the type is known (AddComponent, the registry's
    // factories); a component attached otherwise counts as having all three.
    enum StepHook : uint8_t {
        FixedUpdateHook = 1,
        UpdateHook = 2,
        LateUpdateHook = 4,
        AllStepHooks = 7,
    };
    template <typename T>
    static constexpr uint8_t StepHooksOf() {
        using Inherited = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : FixedUpdateHook) |
               (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : UpdateHook) |
               (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : LateUpdateHook);
    }

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;          // Awake has run
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;         // Start has run
    bool destroyMarked_ = false;
    bool leaving_ = false;  // its object is being freed: out of the world's lists
    uint8_t stepHooks_ = AllStepHooks;
};

}  // namespace stage
