/*
 * Holds what the 2D colliders share: registration with the physics world, the cached world box and
 * the helpers that turn points into shape pieces. Enabling and disabling register and unregister
 * the collider, while the setters go through ShapeChanged, which drops the cached box and tells
 * the world. A derived class describes itself in BuildPieces, whose output MakeBounds measures
 * here.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TransformPlacement.h"

namespace stage {
namespace {

uint64_t NextCreationOrder() {
    // The first collider gets 1, so the 0 in the member's initializer is not a number handed out
    // here. The counter has no lock, so colliders must be created on one thread at a time.
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

// Link is only declared in the header, so the constructor and destructor have to live where its
// definition is visible, or unique_ptr could not delete it.
Collider2D::Collider2D() : creationOrder_(NextCreationOrder()), link_(std::make_unique<Link>()) {}

// Unregistering happens in the body, while link_ still exists; members are destroyed after it.
// OnDisable may already have unregistered the same collider.
Collider2D::~Collider2D() {
    PhysicsWorld::Get().Unregister(*this);
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger != isTrigger_) {
        isTrigger_ = isTrigger;
        ShapeChanged();
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!offset.Equals(offset_)) {
        offset_ = offset;
        ShapeChanged();
    }
}

int Collider2D::layer() const {
    return object().layer();
}

// The search starts at the collider's own object and walks up. A disabled body does not end it, so
// an enabled one further up can still be found.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Object* o = &object(); o != nullptr; o = o->parentObject()) {
        if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body != nullptr) {
            if (body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Rect Collider2D::bounds() const {
    Link& link = *link_;
    // The box is reused while the transform chain compares as unchanged since it was captured.
    // Shape changes do not show in that comparison, so they have to clear boundsKnown.
    if (link.boundsKnown &&
        link.boundsChain.Compare(transform(), nullptr) == TransformChainCache::Change::None) {
        return link.bounds;
    }
    link.bounds = MakeBounds();
    link.boundsChain.Capture(transform(), nullptr);
    link.boundsKnown = true;
    return link.bounds;
}

Rect Collider2D::MakeBounds() const {
    // All colliders share this buffer, so one call must finish before another begins.
    static std::vector<ShapePiece> pieces;  // scratch, to keep this free of allocations
    pieces.clear();
    if (AuthoringProblem().empty()) {
        BuildPieces(TransformPlacement::Of(transform()).map, pieces);
    }
    if (pieces.empty()) {
        return Rect(transform().position().xy(), Vector2::zero());
    }
    // The box starts inside out, so the first piece replaces both limits. With no pieces it would
    // stay infinite, hence the early return above.
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high = -low;
    for (const ShapePiece& piece : pieces) {
        const Vector2 reach(piece.radius, piece.radius);
        if (piece.kind == ShapePiece::Kind::Circle) {
            low = Vector2::Min(low, piece.center - reach);
            high = Vector2::Max(high, piece.center + reach);
            continue;
        }
        for (int i = 0; i < piece.cornerCount; ++i) {
            low = Vector2::Min(low, piece.corners[static_cast<size_t>(i)] - reach);
            high = Vector2::Max(high, piece.corners[static_cast<size_t>(i)] + reach);
        }
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// Derived classes call this before visiting their own fields. Clearing the cache here covers those
// as well, provided nothing asks for the bounds in between.
void Collider2D::Fields(FieldVisitor& f) {
    f("isTrigger", isTrigger_);
    f("offset", offset_);
    link_->boundsKnown = false;  // the visit may have written the shape
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

void Collider2D::ShapeChanged() {
    link_->problemLogged = false;
    link_->boundsKnown = false;
    PhysicsWorld::Get().ShapeChanged(*this);
}

std::string Collider2D::SizeProblem(Vector2 size) {
    // NaN fails the comparison and is caught by the negation; infinity passes it and is caught by
    // isfinite.
    if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        char text[96];
        std::snprintf(text, sizeof text, "its size (%g, %g) must be positive in both directions",
                      static_cast<double>(size.x), static_cast<double>(size.y));
        return text;
    }
    return {};
}

void Collider2D::AddPolygon(const Affine2D& toSpace, std::span<const Vector2> corners,
                            float edgeRadius, std::vector<ShapePiece>& pieces) const {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.radius = edgeRadius;
    // Corners past MaxCorners are dropped, which keeps the writes inside the piece's fixed array.
    for (Vector2 corner : corners.first(std::min<size_t>(corners.size(), ShapePiece::MaxCorners))) {
        piece.corners[static_cast<size_t>(piece.cornerCount++)] = toSpace.Apply(corner);
    }
    // A mirroring scale turns the winding round.
    if (toSpace.col0.x * toSpace.col1.y - toSpace.col0.y * toSpace.col1.x < 0.0f) {
        std::reverse(piece.corners.begin(), piece.corners.begin() + piece.cornerCount);
    }
    pieces.push_back(piece);
}

void Collider2D::AddCircle(const Affine2D& toSpace, Vector2 center, float radius,
                           std::vector<ShapePiece>& pieces) const {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.center = toSpace.Apply(center);
    // A circle piece has one radius, so uneven scaling cannot make an ellipse: the larger scale is
    // applied both ways.
    piece.radius = radius * toSpace.MaxScale();
    pieces.push_back(piece);
}

}  // namespace stage
