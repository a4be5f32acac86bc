/*
 * Runs two walks over the shown canvases, bottom first: one, hooked to the render phase, lays out
 * their elements, and the other draws them as a screen pass. Both recurse through active children
 * and stop at nested canvases, which have their own turn in the stack. Drawing does no layout walk
 * of its own, and a stamp kept per canvas lets the layout walk skip the elements while the stamp
 * has not moved.
 */
#include "platform/ui/CanvasPass.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace stage {
namespace {

// Drawn over the world's screen passes of order 0 and below.
constexpr int CanvasPassOrder = 100;

// Holds for a disabled canvas too, so the elements below one are not drawn as part of the canvas
// around it.
bool IsNestedCanvas(const Object& object, const Object& canvasObject) {
    return &object != &canvasObject && object.GetComponent<Canvas>() != nullptr;
}

void DrawObject(const Object& object, const Object& canvasObject, ScreenPainter& painter) {
    if (const Graphic* graphic = Graphic::On(object);
        graphic != nullptr && graphic->isActiveAndEnabled()) {
        graphic->Draw(painter);
    }
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const bool clips = mask != nullptr && mask->enabled() && rect != nullptr;
    // Pushed after the object's own graphic is drawn, so this clip applies to the children only;
    // the one stored flag keeps push and pop paired.
    if (clips) {
        painter.PushClipRect(rect->screenRect());
    }
    for (const Transform* child : object.transform().children()) {
        const Object& childObject = child->object();
        if (childObject.activeInHierarchy() && !IsNestedCanvas(childObject, canvasObject)) {
            DrawObject(childObject, canvasObject, painter);
        }
    }
    if (clips) {
        painter.PopClipRect();
    }
}

// Top-down, so that each element lays out inside a parent already brought up to date.
void LayOutChildren(const Object& object, const RectTransform* rect, const Object& canvasObject) {
    for (const Transform* child : object.transform().children()) {
        const Object& childObject = child->object();
        if (childObject.activeInHierarchy() && !IsNestedCanvas(childObject, canvasObject)) {
            const RectTransform* childRect = childObject.GetComponent<RectTransform>();
            if (childRect != nullptr) {
                childRect->UpdateLayoutBelow(rect);
            }
            // An object without a RectTransform passes null down, so its children are not laid out
            // against their grandparent's rect.
            LayOutChildren(childObject, childRect, canvasObject);
        }
    }
}

void LayOut(const Object& canvasObject, LayoutStamp& laidOutAt) {
    const RectTransform* rect = canvasObject.GetComponent<RectTransform>();
    if (rect != nullptr) {
        rect->UpdateLayout();
    }
    if (laidOutAt == LayoutStamp::Now()) {
        return;
    }
    LayOutChildren(canvasObject, rect, canvasObject);
    // Read afresh after the walk, so stamp changes made while laying out do not alone cause
    // another walk.
    laidOutAt = LayoutStamp::Now();
}

}  // namespace

void CanvasPass::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    RenderSystem::AddScreenPass(CanvasPassOrder, [](ScreenPainter& painter) { Draw(painter); });
    Engine::AddHook(FramePhase::Render, [] { UpdateLayouts(); });
}

void CanvasPass::Draw(ScreenPainter& painter) {
    // Iterates the live stack, so nothing called from here may enable, disable or reorder a
    // canvas.
    for (const Canvas* canvas : Canvas::Stack()) {
        if (canvas->isShown()) {
            DrawObject(canvas->object(), canvas->object(), painter);
        }
    }
}

void CanvasPass::UpdateLayouts() {
    for (Canvas* canvas : Canvas::Stack()) {
        if (canvas->isShown()) {
            LayOut(canvas->object(), canvas->laidOutAt_);
        }
    }
}

}  // namespace stage
