#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/LayoutStamp.h"

namespace stage {

class RectTransform;

// A screen-space overlay: the UI elements below it are drawn above the world, in hierarchy order
// (later siblings on top). Canvases stack by sorting order, then by creation. A root canvas (one
// inside no other canvas) covers the screen: its rectangle is the screen divided by the scale
// factor of the CanvasScaler beside it, and its Transform puts canvas units onto screen pixels. A
// canvas inside another is laid out like any element but stacks by its own sorting order.
// Switching a canvas off hides it and everything inside it, and it takes no presses.
class Canvas final : public Component {
public:
    Canvas();

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas& rootCanvas() const;
    RectTransform& rectTransform() const;

    // Enabled, active, and inside no switched-off canvas.
    bool isShown() const;

    // The enabled canvases on active objects, bottom first.
    static const std::vector<Canvas*>& Stack();

    void Fields(FieldVisitor& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    friend class CanvasPass;

    // A root canvas follows the screen's size and the scaler.
    void UpdateScreenLayout() const;
    bool StacksBelow(const Canvas& other) const;
    void InsertInStack();
    void RemoveFromStack();

    int sortingOrder_ = 0;

    // Run-time state.
    uint64_t creation_ = 0;  // ties between equal sorting orders
    Ref<RectTransform> rect_;
    mutable Vector2 screenSize_;  // of the last screen layout
    mutable float scale_ = 1.0f;  // of the last screen layout
    mutable bool screenLaidOut_ = false;
    LayoutStamp laidOutAt_;  // after the canvas pass last laid out the elements inside
};

}  // namespace stage
