#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace stage {

// Any simple polygon (convex or not, either winding) through `points` in the collider's own
// space, split into the convex pieces the physics world takes. An outline that crosses itself,
// encloses no area or has fewer than three corners is refused with a logged error naming the
// object, and the collider then touches nothing.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // The convex pieces of the outline (empty when it is refused).
    const std::vector<ShapePiece>& convexPieces() const;

    void Fields(FieldVisitor& f) override;

protected:
    void BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const override;
    std::string AuthoringProblem() const override;

private:
    void Decompose() const;

    std::vector<Vector2> points_;
    // Run-time state: the decomposition of `points_`, made on first use.
    mutable bool decomposed_ = false;
    mutable std::vector<ShapePiece> pieces_;
    mutable std::string problem_;
};

}  // namespace stage
