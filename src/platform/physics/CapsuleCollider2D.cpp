/*
 * Turns an authored size and direction into the pieces of a capsule. The setters act on a real
 * change and then report it through ShapeChanged, so setting the same value again sends no notice.
 * BuildPieces works in already scaled units and gives the base class helpers a map without scale,
 * and AuthoringProblem names a size that cannot be used.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include "platform/core/FieldVisitor.h"

namespace stage {

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (!size.Equals(size_)) {
        size_ = size;
        ShapeChanged();
    }
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction != direction_) {
        direction_ = direction;
        ShapeChanged();
    }
}

void CapsuleCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("size", size_);
    f("direction", direction_);
}

// Two circles joined by a box. The scale is taken out of the map and applied to the size, so
// that a stretched capsule keeps round ends instead of growing oval ones.
void CapsuleCollider2D::BuildPieces(const Affine2D& toSpace,
                                    std::vector<ShapePiece>& pieces) const {
    const float scaleX = toSpace.col0.magnitude();
    const float scaleY = toSpace.col1.magnitude();
    // The negated test refuses a NaN scale along with zero, which would divide by zero below. No
    // piece is added then.
    if (!(scaleX > 0.0f && scaleY > 0.0f)) {
        return;
    }
    const Affine2D unscaled{toSpace.col0 / scaleX, toSpace.col1 / scaleY, toSpace.Apply(offset())};
    const Vector2 size(size_.x * scaleX, size_.y * scaleY);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float radius = 0.5f * (vertical ? size.x : size.y);
    // The default size at scale 1 gives radius 0.25 and half 0.25: circles at y 0.25 and -0.25
    // around a 0.5 by 0.5 box. A size wider than it is long would make this negative, and the
    // clamp reduces it to one circle.
    const float half = std::fmax(0.5f * (vertical ? size.y : size.x) - radius, 0.0f);
    if (half <= 1e-5f) {
        AddCircle(unscaled, Vector2::zero(), radius, pieces);
        return;
    }
    const Vector2 axis = vertical ? Vector2(0.0f, half) : Vector2(half, 0.0f);
    const Vector2 side = vertical ? Vector2(radius, 0.0f) : Vector2(0.0f, radius);
    AddCircle(unscaled, axis, radius, pieces);
    AddCircle(unscaled, -axis, radius, pieces);
    const Vector2 corners[] = {-axis - side, -axis + side, axis + side, axis - side};
    AddPolygon(unscaled, corners, 0.0f, pieces);
}

std::string CapsuleCollider2D::AuthoringProblem() const {
    return SizeProblem(size_);
}

}  // namespace stage
