#pragma once

#include "platform/physics/Collider2D.h"

namespace stage {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A capsule filling the box of `size`: round ends across the shorter side, along `direction`.
// The scale stretches the size before the ends are rounded, so the ends stay round.
class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void Fields(FieldVisitor& f) override;

protected:
    void BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const override;
    std::string AuthoringProblem() const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace stage
