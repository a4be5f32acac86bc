/*
 * Holds an outline and the convex pieces cut from it. Changing or visiting the points only clears
 * a flag; the next call that needs the pieces or the problem text runs the split and keeps both
 * results until the flag is cleared again.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <array>

#include "platform/core/FieldVisitor.h"
#include "platform/physics/PolygonDecomposition.h"

namespace stage {
namespace {

// Box2D merges corners closer than half its linear slop (0.005); merging them here first keeps
// the pieces the same as Box2D will see them.
constexpr float WeldDistance = 0.0025f;

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    decomposed_ = false;
    ShapeChanged();
}

const std::vector<ShapePiece>& PolygonCollider2D::convexPieces() const {
    Decompose();
    return pieces_;
}

void PolygonCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("points", points_);
    // The visitor may have put other points in, so the next use splits again.
    decomposed_ = false;
}

void PolygonCollider2D::Decompose() const {
    if (decomposed_) {
        return;
    }
    // Set before the split, so that a refused outline is remembered as no pieces plus a reason and
    // not tried again on every call.
    decomposed_ = true;
    problem_.clear();
    if (!DecomposePolygon(points_, WeldDistance, pieces_, problem_)) {
        pieces_.clear();
    }
}

void PolygonCollider2D::BuildPieces(const Affine2D& toSpace,
                                    std::vector<ShapePiece>& pieces) const {
    Decompose();
    std::array<Vector2, ShapePiece::MaxCorners> shifted;
    for (const ShapePiece& piece : pieces_) {
        for (int i = 0; i < piece.cornerCount; ++i) {
            // The offset is added here and not to the kept pieces, so a changed offset needs no
            // new split; a plain shift keeps corners convex and in order.
            shifted[static_cast<size_t>(i)] = piece.corners[static_cast<size_t>(i)] + offset();
        }
        AddPolygon(toSpace, std::span(shifted.data(), static_cast<size_t>(piece.cornerCount)), 0.0f,
                   pieces);
    }
}

std::string PolygonCollider2D::AuthoringProblem() const {
    Decompose();
    return problem_;
}

}  // namespace stage
