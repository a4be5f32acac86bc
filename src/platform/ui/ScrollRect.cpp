/*
 * Scrolls a content rectangle behind a viewport by dragging, with inertia and a choice of
 * behaviour at the edges. OnDrag places the content while the finger is down, and LateUpdate
 * measures its speed; after the release LateUpdate glides it or springs it back. Both rely on
 * OverflowOffset, which compares content and view in the space of the content's parent and returns
 * the move that would bring the content back within its limits. The helpers dereference content
 * and viewport, so the public entry points check for both first.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

constexpr float SettledOffset = 0.001f;  // closer than this to the edge counts as at the edge
constexpr float StoppedSpeed = 1.0f;     // slower than this (units per second) is still

// Drawn past the edge by `overshoot`, the content shows only part of it: half at first, never
// more than half the view.
float Resisted(float overshoot, float viewSize) {
    // Also avoids dividing zero by zero for an empty view.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // In a view of 400, an overshoot of 100 shows as 40 and one of 400 as 100; the result
    // approaches 200 but does not reach it.
    return 0.5f * overshoot * viewSize / (viewSize + std::fabs(overshoot));
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* authored = viewport_.Get()) {
        return authored;
    }
    // Without an authored viewport, the rectangle on this object serves, and that may be null too.
    return GetComponent<RectTransform>();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr || viewport() == nullptr) {
        return 0.0f;
    }
    const Bounds c = ContentBounds(content->anchoredPosition());
    const Bounds v = ViewBounds();
    const float spare = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    if (spare <= 0.0f) {
        return 0.0f;
    }
    // 0 shows the bottom of the content and 1 its top. Content 1000 high in a view of 400 has 600
    // to spare; with its bottom 150 below the view's, the position is 0.25.
    return (v.min.y - c.min.y) / spare;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* content = content_.Get();
    if (content == nullptr || viewport() == nullptr) {
        return;
    }
    const Vector2 anchored = content->anchoredPosition();
    const Bounds c = ContentBounds(anchored);
    const Bounds v = ViewBounds();
    const float spare = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    if (spare <= 0.0f) {
        return;
    }
    // The inverse of the getter: with 600 to spare, 0.25 puts the content's bottom 150 below the
    // view's. The content then moves by the difference from where its bottom is now.
    const float wantedMin = v.min.y - Mathf::Clamp01(position) * spare;
    content->SetAnchoredPosition({anchored.x, anchored.y + wantedMin - c.min.y});
    // Left-over speed would carry the content away from the position just set.
    velocity_ = Vector2::zero();
}

void ScrollRect::Fields(FieldVisitor& fields) {
    fields("content", content_);
    fields("viewport", viewport_);
    fields("horizontal", horizontal_);
    fields("vertical", vertical_);
    fields("movementType", movementType_);
    fields("elasticity", elasticity_);
    fields("inertia", inertia_);
    fields("decelerationRate", decelerationRate_);
}

void ScrollRect::OnDisable() {
    // Ends the drag as well, so that enabling the component again does not resume it from an old
    // starting point.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
    // A press stops a gliding list at once; the drag itself begins with the first OnDrag.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnPointerUp(const PointerEvent&) {
    dragging_ = false;
}

// The content follows the finger from where the drag began, so that it stays under it; past an
// edge it is held back (Clamped) or resisted (Elastic).
void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = content_.Get();
    if (content == nullptr || viewport() == nullptr) {
        return;
    }
    // The first event only records where finger and content stand; the content starts moving with
    // the next one.
    if (!dragging_) {
        dragging_ = true;
        pointerStart_ = ScreenToContentParent(event.position);
        contentStart_ = content->anchoredPosition();
        previousPosition_ = contentStart_;
        velocity_ = Vector2::zero();
        return;
    }
    // Measured from the start of the drag, not from the last event, so that corrections at an edge
    // do not add up and the content meets the finger again on the way back.
    const Vector2 moved = OnEnabledAxes(ScreenToContentParent(event.position) - pointerStart_);
    Vector2 position = contentStart_ + moved;
    const Vector2 offset = OverflowOffset(position);
    if (movementType_ == MovementType::Clamped) {
        position += offset;
    } else if (movementType_ == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        const Vector2 viewSize = v.max - v.min;
        for (int axis = 0; axis < 2; ++axis) {
            const float over = Axis(offset, axis);
            if (over != 0.0f) {
                // Adding the whole offset would put the content at the edge; taking the resisted
                // part off leaves it that far past. An offset of -100 in a view of 400 adds -100 +
                // 40 = -60, so 40 of the overshoot remains visible.
                Axis(position, axis) += over - Resisted(over, Axis(viewSize, axis));
            }
        }
    }
    content->SetAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr || viewport() == nullptr) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    Vector2 position = content->anchoredPosition();
    if (dragging_) {
        // A frame of zero length gives no speed to measure and would divide by zero.
        if (inertia_ && dt > 0.0f) {
            const Vector2 measured = (position - previousPosition_) / dt;
            // Blends over several frames, so that one jerky frame does not decide the glide: at dt
            // 0.02 the speed moves a fifth of the way to the measured one.
            velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
        }
        previousPosition_ = position;
        return;
    }
    const Vector2 offset = OverflowOffset(position);
    // At rest within the limits the position is not written, which leaves the layout untouched.
    if (offset.Equals(Vector2::zero()) && velocity_.Equals(Vector2::zero())) {
        previousPosition_ = position;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = Axis(velocity_, axis);
        const float over = Axis(offset, axis);
        // Tested before inertia, so that speed left from the drag does not work against the return
        // to the edge.
        if (movementType_ == MovementType::Elastic && over != 0.0f) {
            // The overshoot decays exponentially, nearly gone after `elasticity` seconds.
            const float kept = elasticity_ > 0.0f ? std::exp(-3.0f * dt / elasticity_) : 0.0f;
            // Moves by the part of the overshoot that is not kept. Once less than half a unit
            // would remain the rest is covered in one step, since the decay alone would not reach
            // the edge.
            Axis(position, axis) += std::fabs(over * kept) < 0.5f ? over : over * (1.0f - kept);
            speed = 0.0f;
        } else if (inertia_) {
            // The rate is the share of speed kept per second, so the glide does not depend on the
            // frame rate: a rate of 0.25 over half a second keeps 0.5.
            speed *= std::pow(decelerationRate_, dt);
            // Multiplying does not bring the speed to zero in reasonable time; this cut lets the
            // rest check above succeed.
            if (std::fabs(speed) < StoppedSpeed) {
                speed = 0.0f;
            }
            Axis(position, axis) += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (movementType_ == MovementType::Clamped) {
        // Measured again on the new position, because this frame's glide may have crossed an edge.
        // The speed on that axis is dropped so that it does not keep pushing there.
        const Vector2 clamp = OverflowOffset(position);
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(clamp, axis) != 0.0f) {
                Axis(position, axis) += Axis(clamp, axis);
                Axis(velocity_, axis) = 0.0f;
            }
        }
    }
    content->SetAnchoredPosition(position);
    previousPosition_ = position;
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vector2 anchoredPosition) const {
    const RectTransform& content = *content_.Get();
    // Gives the bounds for a position the content need not have yet: the current local position is
    // shifted by the difference between the asked and the present anchored position.
    const Vector2 local =
        content.transform().localPosition().xy() + (anchoredPosition - content.anchoredPosition());
    const Vector2 scale = content.transform().localScale().xy();
    const Rect r = content.rect();
    const Vector2 a = local + Vector2::Scale(scale, r.min());
    const Vector2 b = local + Vector2::Scale(scale, r.max());
    // A negative scale swaps the two corners, so they are sorted again.
    return {Vector2::Min(a, b), Vector2::Max(a, b)};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform& view = *viewport();
    const Transform* parent = content_->transform().parent();
    // When the viewport is the content's parent, its own rectangle is already in the right space.
    // Otherwise its corners go through screen space and the box around them is taken.
    if (parent == &view.transform()) {
        const Rect r = view.rect();
        return {r.min(), r.max()};
    }
    const auto corners = view.GetWorldCorners();
    Vector2 min = ScreenToContentParent(corners[0].xy());
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        const Vector2 p = ScreenToContentParent(corner.xy());
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    return {min, max};
}

Vector2 ScrollRect::OverflowOffset(Vector2 anchoredPosition) const {
    if (movementType_ == MovementType::Unrestricted) {
        return Vector2::zero();
    }
    Bounds c = ContentBounds(anchoredPosition);
    const Bounds v = ViewBounds();
    const Vector2 pivot = content_->pivot();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) {
            // A disabled axis keeps a zero offset, so it is neither held back nor sprung.
            continue;
        }
        float& cMin = Axis(c.min, axis);
        float& cMax = Axis(c.max, axis);
        const float vMin = Axis(v.min, axis);
        const float vMax = Axis(v.max, axis);
        const float excess = (vMax - vMin) - (cMax - cMin);
        // Content smaller than the view is treated as if it filled it, grown around its pivot,
        // which gives it a single resting place. With a view of 400, content of 100 and a pivot of
        // 1, the lower bound drops by 300 and the upper one stays, so the content rests at the
        // view's upper edge.
        if (excess > 0.0f) {
            cMin -= excess * Axis(pivot, axis);
            cMax += excess * (1.0f - Axis(pivot, axis));
        }
        // Lists read from the top and from the left: those edges win a tie.
        float move = 0.0f;
        // A gap at an edge gives the move that closes it: a content top at 350 under a view top at
        // 400 yields +50.
        if (axis == 1) {
            move = cMax < vMax ? vMax - cMax : (cMin > vMin ? vMin - cMin : 0.0f);
        } else {
            move = cMin > vMin ? vMin - cMin : (cMax < vMax ? vMax - cMax : 0.0f);
        }
        // Rounding leftovers count as zero, so that LateUpdate can come to rest.
        Axis(offset, axis) = std::fabs(move) < SettledOffset ? 0.0f : move;
    }
    return offset;
}

Vector2 ScrollRect::ScreenToContentParent(Vector2 screenPoint) const {
    const Transform* parent = content_->transform().parent();
    // Without a parent, local positions are world positions, so the point needs no conversion.
    if (parent == nullptr) {
        return screenPoint;
    }
    return parent->InverseTransformPoint(Vector3(screenPoint, 0.0f)).xy();
}

Vector2 ScrollRect::OnEnabledAxes(Vector2 v) const {
    // Zeroing the movement on a disabled axis keeps the content where the drag found it on that
    // axis.
    return {horizontal_ ? v.x : 0.0f, vertical_ ? v.y : 0.0f};
}

}  // namespace stage
