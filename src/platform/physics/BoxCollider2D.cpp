/*
 * Describes a rectangle by size and edge radius and turns it into a polygon piece. The setters
 * call ShapeChanged only when the value differs, and BuildPieces works out the corners from the
 * current fields on each call.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"

namespace stage {

void BoxCollider2D::SetSize(Vector2 size) {
    if (!size.Equals(size_)) {
        size_ = size;
        ShapeChanged();
    }
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    if (radius != edgeRadius_) {
        edgeRadius_ = radius;
        ShapeChanged();
    }
}

void BoxCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("size", size_);
    f("edgeRadius", edgeRadius_);
}

void BoxCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const {
    const Vector2 half = size_ * 0.5f;
    const Vector2 o = offset();
    // Counter-clockwise from the bottom left, before toSpace is applied: size (2, 1) at offset (0,
    // 0) starts at (-1, -0.5).
    const Vector2 corners[] = {o + Vector2(-half.x, -half.y), o + Vector2(half.x, -half.y),
                               o + Vector2(half.x, half.y), o + Vector2(-half.x, half.y)};
    AddPolygon(toSpace, corners, edgeRadius_, pieces);
}

std::string BoxCollider2D::AuthoringProblem() const {
    if (std::string problem = SizeProblem(size_); !problem.empty()) {
        return problem;
    }
    // Zero passes; NaN and infinity are refused with the same message.
    if (!(edgeRadius_ >= 0.0f) || !std::isfinite(edgeRadius_)) {
        return "its edge radius must not be negative";
    }
    return {};
}

}  // namespace stage
