/*
 * Keeps the enabled canvases in one shared sorted list and fits a root canvas to the screen.
 * Enabling inserts a canvas, disabling removes it, and a new order takes it out and puts it back,
 * so readers of Stack() get bottom-to-top order without sorting. Layout is pulled on demand:
 * asking for the scale factor goes to the outermost canvas, which drives its RectTransform and
 * Transform only when the screen or the scale differs from its last layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace stage {
namespace {

// Enabled canvases, kept in stacking order as they switch on, off and change order.
std::vector<Canvas*>& Stacked() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t NextCreation() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Canvas::Canvas() : creation_(NextCreation()) {}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) {
        return;
    }
    // Out of the list before the order changes and back in after it, so the list stays sorted; a
    // canvas that was not listed, such as a disabled one, stays out.
    const bool stacked = std::find(Stacked().begin(), Stacked().end(), this) != Stacked().end();
    RemoveFromStack();
    sortingOrder_ = order;
    if (stacked) {
        InsertInStack();
    }
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // Refreshed first, as scale_ otherwise holds the value of the last layout.
    root.UpdateScreenLayout();
    return root.scale_;
}

bool Canvas::isRootCanvas() const {
    for (const Object* o = object().parentObject(); o != nullptr; o = o->parentObject()) {
        if (o->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // No early exit: the last canvas met is the outermost one. With none above, this canvas is its
    // own root. Disabled canvases count too.
    for (const Object* o = object().parentObject(); o != nullptr; o = o->parentObject()) {
        if (Canvas* canvas = o->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

RectTransform& Canvas::rectTransform() const {
    if (RectTransform* rect = rect_.Get()) {
        return *rect;
    }
    RectTransform* rect = GetComponent<RectTransform>();
    STAGE_ASSERT(rect != nullptr, "a canvas keeps the RectTransform it made when it woke");
    return *rect;
}

bool Canvas::isShown() const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    for (const Object* o = object().parentObject(); o != nullptr; o = o->parentObject()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>();
            canvas != nullptr && !canvas->enabled()) {
            return false;
        }
    }
    return true;
}

const std::vector<Canvas*>& Canvas::Stack() {
    return Stacked();
}

void Canvas::Fields(FieldVisitor& fields) {
    fields("sortingOrder", sortingOrder_);
}

void Canvas::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &object().AddComponent<RectTransform>();
    }
    rect_ = rect;
    rect->drivingCanvas_ = this;
    if (GetComponent<GraphicRaycaster>() == nullptr) {
        object().AddComponent<GraphicRaycaster>();
    }
    rect->UpdateLayout();
}

void Canvas::OnEnable() {
    InsertInStack();
}

void Canvas::OnDisable() {
    RemoveFromStack();
}

void Canvas::InsertInStack() {
    auto& canvases = Stacked();
    // Goes in front of the first canvas it stacks below. With orders 0, 0, 5 listed, a newer
    // canvas of order 0 lands third; an older one switched off and on returns to its former place
    // among equals, as it keeps its creation number.
    const auto at = std::find_if(canvases.begin(), canvases.end(),
                                 [this](const Canvas* other) { return StacksBelow(*other); });
    canvases.insert(at, this);
}

bool Canvas::StacksBelow(const Canvas& other) const {
    if (sortingOrder_ != other.sortingOrder_) {
        return sortingOrder_ < other.sortingOrder_;
    }
    return creation_ < other.creation_;
}

void Canvas::RemoveFromStack() {
    std::erase(Stacked(), this);
}

// The canvas's rectangle is the screen in canvas units, centred on the canvas's pivot; the
// Transform's scale turns canvas units back into screen pixels.
void Canvas::UpdateScreenLayout() const {
    const Vector2 screen(static_cast<float>(std::max(1, Screen::width())),
                         static_cast<float>(std::max(1, Screen::height())));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float scale = scaler != nullptr && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    // Also catches NaN; the division below needs a positive scale.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        scale = 1.0f;
    }
    if (screenLaidOut_ && screen.Equals(screenSize_) && scale == scale_) {
        return;
    }
    // Stored before the rect and Transform are driven, so a call back into here meanwhile finds
    // nothing changed and returns.
    screenLaidOut_ = true;
    screenSize_ = screen;
    scale_ = scale;
    // An 800 by 600 screen at scale 2 gives a 400 by 300 rect starting at (-200, -150), placed at
    // (400, 300).
    const Vector2 size = screen / scale;
    rectTransform().SetDrivenRect(Rect(size * -0.5f, size));
    transform().SetLocalScale({scale, scale, 1.0f});
    transform().SetPosition(Vector3(screen * 0.5f, 0.0f));
}

}  // namespace stage
