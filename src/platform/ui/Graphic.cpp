/*
 * Keeps a process-wide set of live graphics, so that finding the graphic on an object costs one
 * hash lookup per component. The constructor and destructor keep the set in step with the objects'
 * lives, Awake sees to it that a RectTransform sits beside the graphic and remembers it, and
 * drawing code then reaches the rectangle through that reference.
 */
#include "platform/ui/Graphic.h"

#include <unordered_set>

#include "platform/core/Assert.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace stage {
namespace {

// Every graphic alive, by the address of its Component part. Never freed, so that graphics
// outliving the other statics at exit still find it.
std::unordered_set<const Component*>& LiveGraphics() {
    static auto* graphics = new std::unordered_set<const Component*>();
    return *graphics;
}

}  // namespace

Graphic::Graphic() {
    LiveGraphics().insert(this);
}

Graphic::~Graphic() {
    LiveGraphics().erase(this);
}

Graphic* Graphic::On(const Object& object) {
    const auto& graphics = LiveGraphics();
    for (const auto& component : object.components()) {
        // Only graphics enter the set, so being in it proves that the static_cast below is valid.
        if (graphics.contains(component.get())) {
            return static_cast<Graphic*>(component.get());
        }
    }
    return nullptr;
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rect = rect_.Get()) {
        return *rect;
    }
    // Reached while rect_ is empty, as it is before Awake has run.
    RectTransform* rect = GetComponent<RectTransform>();
    STAGE_ASSERT(rect != nullptr, "a graphic keeps the RectTransform it made when it woke");
    return *rect;
}

Canvas* Graphic::canvas() const {
    return object().GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &object().AddComponent<RectTransform>();
    }
    rect_ = rect;
}

void Graphic::GraphicFields(FieldVisitor& fields) {
    fields("color", color_);
    fields("raycastTarget", raycastTarget_);
}

}  // namespace stage
