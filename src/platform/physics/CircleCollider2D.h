#pragma once

#include "platform/physics/Collider2D.h"

namespace stage {

// A circle of `radius` around the offset; a non-uniform scale takes the larger of the two axes.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& f) override;

protected:
    void BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const override;
    std::string AuthoringProblem() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace stage
