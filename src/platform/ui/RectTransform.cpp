/*
 * Works out an element's rectangle and local position from its anchors and its parent's rectangle.
 * Layout is lazy: readers call UpdateLayout, which brings the ancestors up to date first and then
 * lets LayOutIn compare parent, version and dirty flag before doing any work. Each changed
 * rectangle raises its own version, which tells the children to lay out again, and a global one,
 * which LayoutStamp reads. On a root canvas the rectangle comes from the canvas instead.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

namespace stage {
namespace {

uint64_t& AnyRectChanges() {
    static uint64_t changes = 0;
    return changes;
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    // Setting an equal value is ignored, so repeated calls cause no layout and raise no version.
    if (!value.Equals(anchorMin_)) {
        anchorMin_ = value;
        Changed();
    }
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (!value.Equals(anchorMax_)) {
        anchorMax_ = value;
        Changed();
    }
}

void RectTransform::SetPivot(Vector2 value) {
    if (!value.Equals(pivot_)) {
        pivot_ = value;
        Changed();
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (!value.Equals(sizeDelta_)) {
        sizeDelta_ = value;
        Changed();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    UpdateLayout();
    // Read back from the Transform rather than from anchoredPosition_, so that direct moves of the
    // Transform are included.
    return transform().localPosition().xy() - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // anchorReference_ must be current before it is added to the value; a stale one would misplace
    // the element after its parent changed size.
    UpdateLayout();
    const Vector3 local = transform().localPosition();
    const Vector2 target = anchorReference_ + value;
    if (!target.Equals(local.xy())) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
}

Rect RectTransform::rect() const {
    UpdateLayout();
    return rect_;
}

uint32_t RectTransform::rectVersion() const {
    UpdateLayout();
    return rectVersion_;
}

uint64_t RectTransform::AnyRectVersion() {
    return AnyRectChanges();
}

void RectTransform::SetRect(const Rect& rect) const {
    // Versions rise only for a real change. Raising them on each layout would make all children
    // lay out again for nothing.
    if (!(rect == rect_)) {
        rect_ = rect;
        ++rectVersion_;
        ++AnyRectChanges();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {
        t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
        t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Vector2 min = corners[0].xy();
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = Vector2::Min(min, corner.xy());
        max = Vector2::Max(max, corner.xy());
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// The point in the rectangle's own axes (u along its bottom edge, v along its left edge), so that
// rotated, flipped and squashed elements all test the same way; a rectangle scaled to nothing
// (a popup growing from zero) holds no point.
bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    const auto corners = GetWorldCorners();
    const Vector2 origin = corners[0].xy();
    const Vector2 u = corners[3].xy() - origin;
    const Vector2 v = corners[1].xy() - origin;
    // The signed area spanned by the two edges; near zero they no longer form a basis and the
    // divisions below would blow up. With u = (100, 0), v = (0, 50) and d = (25, 10), det is 5000,
    // a is 0.25 and b is 0.2, so the point is inside.
    const float det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-6f) {
        return false;
    }
    const Vector2 d = point - origin;
    const float a = (d.x * v.y - d.y * v.x) / det;
    const float b = (u.x * d.y - u.y * d.x) / det;
    // Half-open ranges let a point on the shared edge of two adjoining elements belong to just one
    // of them.
    return a >= 0.0f && a < 1.0f && b >= 0.0f && b < 1.0f;
}

void RectTransform::Fields(FieldVisitor& fields) {
    fields("anchorMin", anchorMin_);
    fields("anchorMax", anchorMax_);
    fields("pivot", pivot_);
    fields("anchoredPosition", anchoredPosition_);
    fields("sizeDelta", sizeDelta_);
}

void RectTransform::Awake() {
    UpdateLayout();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The cached rectangle counts only while its Transform is still the parent, so reparenting
    // needs no notification.
    if (RectTransform* cached = parent_.Get();
        cached != nullptr && &cached->transform() == parent) {
        return cached;
    }
    parent_ = parent->object().GetComponent<RectTransform>();
    return parent_.Get();
}

void RectTransform::Changed() {
    dirty_ = true;
    UpdateLayout();
}

void RectTransform::SetDrivenRect(const Rect& rect) const {
    SetRect(rect);
    // With a zero reference, the anchored position of a driven element equals its local position.
    anchorReference_ = Vector2::zero();
    laidOut_ = true;
    dirty_ = false;
}

void RectTransform::UpdateLayout() const {
    // A root canvas takes its rectangle from the screen, so the anchors are not consulted here.
    if (Canvas* canvas = drivingCanvas_.Get(); canvas != nullptr && canvas->isRootCanvas()) {
        canvas->UpdateScreenLayout();
        return;
    }
    const RectTransform* parent = ParentRect();
    // The recursion runs up to the top first, because LayOutIn reads the parent's rect_ and
    // rectVersion_ directly.
    if (parent != nullptr) {
        parent->UpdateLayout();
    }
    LayOutIn(parent);
}

void RectTransform::UpdateLayoutBelow(const RectTransform* laidOutParent) const {
    const RectTransform* parent = ParentRect();
    // The short cut holds only if the caller laid out the actual parent and no canvas sits on this
    // object; otherwise the full walk is taken.
    if (parent != laidOutParent || drivingCanvas_.Get() != nullptr) {
        UpdateLayout();
        return;
    }
    LayOutIn(parent);
}

void RectTransform::LayOutIn(const RectTransform* parent) const {
    const Transform* parentTransform = transform().parent();
    const HandleId parentId = parentTransform != nullptr ? parentTransform->handleId() : HandleId{};
    const Rect parentRect = parent != nullptr ? parent->rect_ : Rect{};
    // Versions start at 1, so 0 stands for having no parent rectangle.
    const uint32_t parentVersion = parent != nullptr ? parent->rectVersion_ : 0;
    // A first layout is not a reparenting: parentId_ holds nothing meaningful until laidOut_ is
    // set.
    const bool reparented = laidOut_ && !(parentId == parentId_);
    if (laidOut_ && !dirty_ && !reparented && parentVersion == parentVersion_) {
        return;
    }

    // For a 200 by 100 parent with its minimum at (-100, -50), anchors (0, 0.5) and (1, 0.5),
    // sizeDelta (-20, 30) and a centred pivot, the anchors land at (-100, 0) and (100, 0), the
    // size is (180, 30) and the reference is (0, 0).
    const Vector2 anchorLow = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMin_);
    const Vector2 anchorHigh = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMax_);
    const Vector2 size = anchorHigh - anchorLow + sizeDelta_;
    const Vector2 reference = anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivot_);

    // A new parent keeps the local position the Transform gave the element; a parent that only
    // changed size keeps the anchored position.
    const Vector3 local = transform().localPosition();
    // The authored position counts for the first layout only; afterwards it is derived from the
    // Transform.
    Vector2 anchored = anchoredPosition_;
    if (reparented) {
        anchored = local.xy() - reference;
    } else if (laidOut_) {
        // Uses the old reference, so it must run before anchorReference_ is replaced. If the
        // reference moves from 50 to 80 and the element stood at 60, its offset 10 is kept and it
        // goes to 90.
        anchored = local.xy() - anchorReference_;
    }
    anchorReference_ = reference;
    const Vector2 target = reference + anchored;
    if (!target.Equals(local.xy())) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }

    // The rectangle is relative to the pivot: a size of (180, 30) with a centred pivot starts at
    // (-90, -15).
    SetRect(Rect(-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y));
    laidOut_ = true;
    dirty_ = false;
    parentId_ = parentId;
    parentVersion_ = parentVersion;
}

}  // namespace stage
