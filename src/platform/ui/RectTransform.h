#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace stage {

class Canvas;

// The rectangle of a UI element, laid out inside its parent's rectangle (or, on a root canvas,
// the screen). It sits beside the object's Transform and drives its local position, so that
// transform().position() reads the element's pivot in screen pixels; rotation and scale stay the
// Transform's own. The anchors are fractions of the parent's rectangle; anchoredPosition is the
// pivot's offset from the anchors' reference point, and sizeDelta what the element adds to the
// distance between its anchors:
//
//        parent rect                   anchorMin = anchorMax: a fixed size (sizeDelta) placed
//   +-------------------+              at a point of the parent; anchorMin.x = 0 and
//   |   +-----------+   |              anchorMax.x = 1: the width follows the parent's,
//   |   |  element  |   |              plus sizeDelta.x.
//   |   |     x <---+---+-- pivot at anchor reference + anchoredPosition
//   |   +-----------+   |
//   +-------------------+
//
// Once laid out, the Transform's local position is the truth: moving the Transform moves the
// anchored position with it, and a parent that changes size keeps the anchored position. Layout
// runs again only when a field, the parent or the parent's rectangle changed.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // In local units, relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a
    // canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest screen rectangle holding the world corners.
    Rect screenRect() const;
    // Whether a screen point lies inside the rectangle as it is drawn (rotation and scale
    // included; lower edges inclusive, upper ones exclusive).
    bool ContainsScreenPoint(Vector2 point) const;

    // Brings the local position and rectangle up to date (cheap when nothing changed).
    void UpdateLayout() const;
    // The same for an element with no canvas of its own, when `laidOutParent` (its parent's
    // RectTransform, or null) was brought up to date just before: the canvas pass lays out
    // top-down, so each element need not check the whole chain above it again.
    void UpdateLayoutBelow(const RectTransform* laidOutParent) const;
    // Goes up whenever rect() changes; children lay out again when their parent's changes.
    uint32_t rectVersion() const;
    // Goes up whenever any element's rect() changes.
    static uint64_t AnyRectVersion();

    void Fields(FieldVisitor& fields) override;
    void Awake() override;

private:
    friend class Canvas;

    RectTransform* ParentRect() const;
    // Lays out inside `parent`, which is up to date.
    void LayOutIn(const RectTransform* parent) const;
    void Changed();
    // A root canvas sets its own rectangle from the screen.
    void SetDrivenRect(const Rect& rect) const;
    void SetRect(const Rect& rect) const;

    Vector2 anchorMin_{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};  // fraction of the own rectangle that the position names
    Vector2 anchoredPosition_;   // authored; the Transform holds it once laid out
    Vector2 sizeDelta_{100.0f, 100.0f};

    // Run-time state.
    Ref<Canvas> drivingCanvas_;           // the canvas on this object, if any
    mutable bool laidOut_ = false;        // the Transform holds the anchored position
    mutable bool dirty_ = true;           // a field changed since the last layout
    mutable Vector2 anchorReference_;     // the point anchoredPosition counts from
    mutable Rect rect_;                   // last layout's rectangle
    mutable uint32_t rectVersion_ = 1;    // bumped when rect_ changes
    mutable HandleId parentId_;           // parent Transform of the last layout
    mutable Ref<RectTransform> parent_;   // its RectTransform, if it has one
    mutable uint32_t parentVersion_ = 0;  // parent's rectVersion at the last layout
};

}  // namespace stage
