#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace stage {

// A list that scrolls by dragging: its content (a RectTransform, normally a child of the
// viewport) moves with the finger along the enabled axes, keeps moving with the speed it was let
// go at (inertia) and is kept inside the viewport. Clamped stops the content at the viewport's
// edges; Elastic lets it be pulled past them against a growing resistance and springs back within
// about `elasticity` seconds of letting go. Content shorter than the viewport rests where its
// pivot says (a top-pivoted list at the top). Put a RectMask2D on the viewport to clip the items.
class ScrollRect final : public Component {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The scroll rect's own RectTransform unless authored.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }

    // Content units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool isDragging() const { return dragging_; }

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the top; 0 when
    // the content does not overflow.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void Fields(FieldVisitor& fields) override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    Bounds ContentBounds(Vector2 anchoredPosition) const;
    Bounds ViewBounds() const;
    // How far the content must move to sit inside the viewport if it were at this anchored
    // position.
    Vector2 OverflowOffset(Vector2 anchoredPosition) const;
    Vector2 ScreenToContentParent(Vector2 screenPoint) const;
    Vector2 OnEnabledAxes(Vector2 v) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;  // seconds to spring back
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // speed kept after one second

    // Run-time state.
    bool dragging_ = false;
    Vector2 pointerStart_;  // content-parent units, where the drag began
    Vector2 contentStart_;  // content's anchored position when the drag began
    Vector2 previousPosition_;
    Vector2 velocity_;
};

}  // namespace stage
