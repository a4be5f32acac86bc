/*
 * Creates objects, attaches their components and hands every change that reaches beyond one object
 * to World. World takes ownership in Create, is told when activity, parent or components change,
 * and receives the marks that the Destroy functions set.
 */
#include "platform/core/Object.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace stage {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

namespace {

uint64_t& LayerChangeCount() {
    static uint64_t count = 0;
    return count;
}

}  // namespace

// Setting the layer an object already has counts as a change too.
void Object::SetLayer(int layer) {
    layer_ = layer;
    ++LayerChangeCount();
}

uint64_t Object::LayerChanges() {
    return LayerChangeCount();
}

Object& Object::Create(std::string name, Transform* parent) {
    // The constructor leaves transform_ null, so AddObject has to set it before transform() is
    // used below.
    Object& object = World::AddObject(std::unique_ptr<Object>(new Object(std::move(name))));
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

Object* Object::parentObject() const {
    return transform_->parent() != nullptr ? &transform_->parent()->object() : nullptr;
}

bool Object::IsPersistent() const {
    const Object* top = this;
    // Only the root's flag counts, so a child answers for the root it hangs under now.
    while (top->parentObject() != nullptr) {
        top = top->parentObject();
    }
    return top->persistent_;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    World::RefreshHierarchy(*this);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner is set and the component stored before World sees it.
    attached.object_ = this;
    components_.push_back(std::move(component));
    World::Register(attached);
    return attached;
}

void Object::ParentChanged() {
    World::RefreshHierarchy(*this);
}

void Destroy(Object& object, float seconds) {
    World::MarkForDestroy(object, seconds);
}

void Destroy(Component& component) {
    // transform() dereferences its pointer unchecked, so an object must keep its Transform.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    World::MarkForDestroy(component);
}

void DontDestroyOnLoad(Object& object) {
    Object* top = &object;
    while (top->parentObject() != nullptr) {
        top = top->parentObject();
    }
    top->persistent_ = true;
}

}  // namespace stage
