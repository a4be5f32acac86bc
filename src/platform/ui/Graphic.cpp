#include "platform/ui/Graphic.h"

#include "platform/core/Assert.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace stage {

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rect = rect_.Get()) {
        return *rect;
    }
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
