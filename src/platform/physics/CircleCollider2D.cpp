/*
 * Supplies a single circle piece for the base class to place, reports a changed radius through
 * ShapeChanged and puts an unusable radius into words.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>
#include <cstdio>

#include "platform/core/FieldVisitor.h"

namespace stage {

void CircleCollider2D::SetRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CircleCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("radius", radius_);
}

void CircleCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const {
    AddCircle(toSpace, offset(), radius_, pieces);
}

std::string CircleCollider2D::AuthoringProblem() const {
    // The negated comparison also catches NaN, and isfinite catches infinity, which would pass the
    // first test.
    if (!(radius_ > 0.0f) || !std::isfinite(radius_)) {
        char text[64];
        std::snprintf(text, sizeof text, "its radius %g must be positive",
                      static_cast<double>(radius_));
        return text;
    }
    return {};
}

}  // namespace stage
