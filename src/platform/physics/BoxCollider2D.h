#pragma once

#include "platform/physics/Collider2D.h"

namespace stage {

// A rectangle of `size` centred on the offset, with corners rounded by `edgeRadius` (the
// rounding adds to the size).
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    void Fields(FieldVisitor& f) override;

protected:
    void BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const override;
    std::string AuthoringProblem() const override;

private:
    Vector2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

}  // namespace stage
